#include "engine/ads/ad_layer.h"

namespace engine {

namespace {

// Loads complete on the next frame; a shown ad opens, rewards and closes
// there too, with nothing on screen to wait for.
class HeadlessAds : public AdLayer {
  public:
    using AdLayer::AdLayer;
    float LoadSeconds() const override { return 0; }

  protected:
    void Begin(AdPresentation p) override {
        if (p.opened) Later(0, std::move(p.opened));
        if (p.rewarded) Later(0, std::move(p.rewarded));
        if (p.closed) Later(0, std::move(p.closed));
    }
};

}  // namespace

std::unique_ptr<AdLayer> MakeHeadlessAds(Log& log) {
    return std::make_unique<HeadlessAds>(log);
}

}  // namespace engine
