/*
 * Plays one ad card at a time against a clock of frame seconds and keeps the overlay state in step
 * with it. Begin takes over a presentation and sets its timings, Run advances the clock, routes
 * the input and fires the reward, and Close ends the card. Banners are read anew from both
 * networks in each Run, whether or not a card is up.
 */
#include "engine/platform/desktop_ads.h"

#include "engine/input/input.h"

namespace engine {

void DesktopAds::Begin(AdPresentation presentation) {
    shown_ = std::move(presentation);
    bool video = shown_.card == AdOverlay::Card::RewardedVideo;
    overlay_.card = shown_.card;
    overlay_.cardNetwork = shown_.network;
    overlay_.shownSeconds = 0;
    overlay_.videoSeconds = video ? kVideoSeconds : 0;
    overlay_.closableAt = video ? kVideoSeconds : kClosableAfter;
    overlay_.closesAt = video ? kVideoClosesAfter : kClosesAfter;
    overlay_.rewarded = false;
    // Shown from the game's frame: it hears of the opening in the next one.
    if (shown_.opened) Later(0, std::move(shown_.opened));
}

void DesktopAds::Close() {
    overlay_.card = AdOverlay::Card::None;
    // The callback is moved out and the state cleared before the call, so an ad begun from inside
    // `closed` is not wiped afterwards.
    auto closed = std::move(shown_.closed);
    shown_ = {};
    if (closed) closed();
}

void DesktopAds::Run(float seconds, Input& input, glm::vec2 screen) {
    overlay_.bannerBottom = first.BannerShown(AdPosition::Bottom);
    overlay_.bannerTop = first.BannerShown(AdPosition::Top);
    overlay_.bannerBottomNetwork = overlay_.bannerTopNetwork = AdNetwork::First;
    // The second network is written last, so its name stands when both claim the same edge.
    if (second.bannerShown()) {
        bool top = second.bannerPosition() == AdPosition::Top;
        (top ? overlay_.bannerTop : overlay_.bannerBottom) = true;
        (top ? overlay_.bannerTopNetwork : overlay_.bannerBottomNetwork) = AdNetwork::Second;
    }
    // A press on a banner is the banner's, not the game's under it.
    for (size_t i = 0; i < input.pointers.size(); ++i) {
        const Pointer& p = input.pointers[i];
        if (!p.pressed) continue;
        if ((overlay_.bannerTop && BannerRect(AdPosition::Top, screen).Contains(p.position)) ||
            (overlay_.bannerBottom && BannerRect(AdPosition::Bottom, screen).Contains(p.position)))
            input.HidePointer(i);
    }

    if (!overlay_.cardShown()) return;
    overlay_.shownSeconds += seconds;
    // The flag is set before the callback, so the reward is granted once per card. This runs ahead
    // of the closing test: a long frame that jumps from 4 to 10 seconds still grants the reward
    // before Close drops the callbacks.
    if (overlay_.videoSeconds > 0 && !overlay_.rewarded &&
        overlay_.shownSeconds >= overlay_.videoSeconds) {
        overlay_.rewarded = true;
        if (shown_.rewarded) shown_.rewarded();
    }
    bool click = input.GetKeyDown(Key::Escape) || input.GetKeyDown(Key::Enter) ||
                 input.GetKeyDown(Key::Space);
    for (const Pointer& p : input.pointers) click = click || p.pressed;
    // The card's input, the closing click included, is never the game's.
    input.Cover();
    if ((click && overlay_.closable()) || overlay_.shownSeconds >= overlay_.closesAt) Close();
}

std::unique_ptr<AdLayer> MakeDesktopAds(Log& log) {
    return std::make_unique<DesktopAds>(log);
}

}  // namespace engine
