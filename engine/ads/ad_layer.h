#pragma once
// The ad layer: the game's way to the two ad networks, in place of their
// SDKs. The first network works with ad-unit ids (interstitials, banners, one
// rewarded video, test devices on requests); the second with an SDK key
// (interstitials, rewarded interstitials, a banner) and reports what happens
// as event texts. Nothing here runs on another thread: load results, events
// and event texts are delivered from Frame, which the engine calls at the
// start of every frame.
//
// Two kinds: the headless layer (the engine's default) completes loads on the
// next frame and shows an ad by logging it; the desktop layer (windowed runs)
// takes a while to load and shows full-window cards that hold the game's
// input until they close, and banner strips.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ads/ad_overlay.h"
#include "engine/ads/first_ad_network.h"
#include "engine/ads/second_ad_network.h"

namespace engine {

class Input;
class Log;

// A full-window ad on its way to the screen. The network says what each
// stage means to it; the layer calls the stages, always from Frame.
struct AdPresentation {
    AdNetwork network = AdNetwork::First;
    AdOverlay::Card card = AdOverlay::Card::Interstitial;
    std::function<void()> opened, rewarded, closed;
};

class AdLayer {
  public:
    explicit AdLayer(Log& log);
    virtual ~AdLayer();
    AdLayer(const AdLayer&) = delete;
    AdLayer& operator=(const AdLayer&) = delete;

    FirstAdNetwork first;
    SecondAdNetwork second;

    // Once a frame, before the game reads its input: a shown ad takes the
    // frame's input, then what has come due (load results, events, event
    // texts) reaches its listeners. What those listeners cause comes in a
    // later frame.
    void Frame(float seconds, Input& input, glm::vec2 screen);
    // A full-window ad is up: the game gets no input.
    bool covering() const { return overlay_.cardShown(); }
    const AdOverlay& overlay() const { return overlay_; }

    // For the networks.
    // Runs `fn` from Frame once `seconds` have passed (0: the next frame).
    void Later(float seconds, std::function<void()> fn);
    // How long a load takes.
    virtual float LoadSeconds() const = 0;
    // Starts showing a full-window ad; false (and nothing shown) while another one is up.
    bool Present(AdPresentation presentation);
    // "ads: ..." in the log. Nothing secret is ever passed here.
    void Note(std::string_view text);

  protected:
    // The kind's own showing of an ad.
    virtual void Begin(AdPresentation presentation) = 0;
    // The kind's own part of each frame (the card's clock, clicks, banners).
    virtual void Run(float /*seconds*/, Input& /*input*/, glm::vec2 /*screen*/) {}
    Log& log_;
    AdOverlay overlay_;

  private:
    struct Due {
        double at;
        std::function<void()> fn;
    };
    double now_ = 0;
    std::vector<Due> due_, delivering_, waiting_;  // kept, so a frame allocates nothing
};

// The engine's default: loads complete on the next frame; every request and
// show is logged; a shown ad passes through its stages on the next frame
// without covering anything.
std::unique_ptr<AdLayer> MakeHeadlessAds(Log& log);

}  // namespace engine
