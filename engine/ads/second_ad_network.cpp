/*
 * Runs one interstitial, one rewarded interstitial and one banner, each with its own load state,
 * and reports their progress to a single listener as texts. Loads wait in the layer's Later queue
 * and full-window ads go through its Present. Closing a full-window ad starts the load of its
 * successor, so after the first load the two kinds keep themselves supplied.
 */
#include "engine/ads/second_ad_network.h"

#include <fmt/format.h>

#include "engine/ads/ad_layer.h"

namespace engine {

// Without a listener the text is dropped, not kept, so a listener set later does not hear earlier
// events.
void SecondAdNetwork::Send(const std::string& text) {
    if (listener_) listener_(text);
}

void SecondAdNetwork::InitializeSdk() {
    // A repeated call must not start a second interstitial load. A call made without a key leaves
    // the flag false, so calling again after SetSdkKey still works.
    if (initialized_) return;
    if (key_.empty()) {
        layer_.Note("second network: no SDK key; it stays uninitialised");
        return;
    }
    initialized_ = true;
    layer_.Note("second network initialised");
    LoadInterstitial();
}

void SecondAdNetwork::LoadInterstitial() {
    interstitial_ = State::Loading;
    layer_.Note("second network interstitial requested");
    layer_.Later(layer_.LoadSeconds(), [this] {
        if (interstitial_ != State::Loading) return;
        interstitial_ = State::Loaded;
        layer_.Note("second network interstitial loaded");
        Send(kInterstitialLoaded);
    });
}

void SecondAdNetwork::ShowInterstitial() {
    if (!initialized_) {
        layer_.Note("second network is not initialised; no interstitial shown");
        return;
    }
    if (interstitial_ != State::Loaded) {
        layer_.Note("second network has no interstitial ready; nothing shown");
        return;
    }
    AdPresentation p;
    p.network = AdNetwork::Second;
    p.card = AdOverlay::Card::Interstitial;
    p.opened = [this] { Send(kInterstitialShown); };
    p.closed = [this] {
        Send(kInterstitialHidden);
        LoadInterstitial();
    };
    // A refused ad stays Loaded for a later try, and its closed callback never runs, so no extra
    // load starts.
    if (!layer_.Present(std::move(p))) return;
    interstitial_ = State::Idle;
    layer_.Note("second network interstitial shown");
}

void SecondAdNetwork::PreloadRewardedInterstitial() {
    layer_.Note("second network rewarded interstitial requested");
    LoadRewarded();
}

void SecondAdNetwork::LoadRewarded() {
    rewarded_ = State::Loading;
    layer_.Later(layer_.LoadSeconds(), [this] {
        // Two preloads in a row queue two callbacks but send one text: the first moves the state
        // on, and the second finds it no longer Loading.
        if (rewarded_ != State::Loading) return;
        // Checked when the load completes, not when it is requested, so a preload made shortly
        // before InitializeSdk can still succeed.
        if (!initialized_) {
            rewarded_ = State::Idle;
            layer_.Note("second network rewarded interstitial failed to load: not initialised");
            Send(kLoadFailed);
            return;
        }
        rewarded_ = State::Loaded;
        layer_.Note("second network rewarded interstitial loaded");
        Send(kLoaded);
    });
}

void SecondAdNetwork::ShowRewardedInterstitial() {
    if (rewarded_ != State::Loaded) {
        layer_.Note("second network has no rewarded interstitial ready; nothing shown");
        return;
    }
    AdPresentation p;
    p.network = AdNetwork::Second;
    p.card = AdOverlay::Card::RewardedVideo;
    p.opened = [this] { Send(kRewardedShown); };
    p.rewarded = [this] {
        // The listener receives "REWARDAPPROVEDINFO|10|Coins".
        Send(fmt::format("{}|{}|{}", kRewardApproved, kRewardAmount, kRewardName));
    };
    // The next one is loaded at once, as the network does after every show.
    p.closed = [this] {
        Send(kRewardedHidden);
        LoadRewarded();
    };
    if (!layer_.Present(std::move(p))) return;
    rewarded_ = State::Idle;
    layer_.Note("second network rewarded interstitial shown");
}

void SecondAdNetwork::ShowBanner(AdPosition position) {
    if (!initialized_) {
        layer_.Note("second network is not initialised; no banner shown");
        return;
    }
    // Read before the hidden flag is cleared below; afterwards a loaded banner would look as if it
    // had been showing all along.
    bool wasShown = bannerShown();
    bannerPosition_ = position;
    bannerHidden_ = false;
    if (banner_ == State::Loaded) {
        // A banner already in view moves to the new edge without another event text.
        if (!wasShown) BannerShown();
        return;
    }
    // The load in flight reads the position and hidden flag when it completes, so the latest
    // ShowBanner or HideBanner call decides. Top and then Bottom while loading shows it at the
    // bottom.
    if (banner_ == State::Loading) return;
    banner_ = State::Loading;
    layer_.Note("second network banner requested");
    layer_.Later(layer_.LoadSeconds(), [this] {
        banner_ = State::Loaded;
        if (!bannerHidden_) BannerShown();
    });
}

void SecondAdNetwork::BannerShown() {
    layer_.Note(fmt::format("second network banner shown at the {}",
                            bannerPosition_ == AdPosition::Top ? "top" : "bottom"));
    Send(kBannerShown);
}

void SecondAdNetwork::HideBanner() {
    if (bannerHidden_) return;
    bannerHidden_ = true;
    if (banner_ == State::Loaded) layer_.Note("second network banner hidden");
}

}  // namespace engine
