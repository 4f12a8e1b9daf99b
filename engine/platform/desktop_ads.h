#pragma once
// The ad layer of windowed runs, behaving as a real network does: a load
// takes a moment; a shown interstitial is a full-window card that holds the
// game's input and closes on a click (or Escape, Enter, Space) once a few
// seconds have passed, or by itself a while later; a rewarded video plays on
// a card, grants its reward at the end and then closes the same way; a
// banner is a strip against the top or bottom edge that takes the presses
// landing on it. The renderer draws what `overlay()` describes.
#include <memory>

#include "engine/ads/ad_layer.h"

namespace engine {

class DesktopAds : public AdLayer {
  public:
    using AdLayer::AdLayer;

    static constexpr float kLoadSeconds = 0.8f;
    static constexpr float kClosableAfter = 3;  // an interstitial
    static constexpr float kClosesAfter = 8;
    static constexpr float kVideoSeconds = 5;  // a rewarded video, closable at its end
    static constexpr float kVideoClosesAfter = kVideoSeconds + 4;

    float LoadSeconds() const override { return kLoadSeconds; }

  protected:
    void Begin(AdPresentation presentation) override;
    void Run(float seconds, Input& input, glm::vec2 screen) override;

  private:
    void Close();
    AdPresentation shown_;
};

std::unique_ptr<AdLayer> MakeDesktopAds(Log& log);

}  // namespace engine
