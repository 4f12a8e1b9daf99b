#pragma once
// The second ad network: an SDK key, then interstitials, rewarded
// interstitials and a banner, with one listener for everything it reports as
// event texts. It loads its next interstitial by itself (at initialisation
// and after each one shown); rewarded interstitials are loaded on request.
#include <functional>
#include <string>

#include "engine/ads/ad_types.h"

namespace engine {

class AdLayer;

class SecondAdNetwork {
  public:
    explicit SecondAdNetwork(AdLayer& layer) : layer_(layer) {}

    // The key is a secret: it is kept for the network and never logged or shown.
    void SetSdkKey(std::string key) { key_ = std::move(key); }
    // Without a key (an empty one) the network stays uninitialised: nothing
    // loads and nothing shows.
    void InitializeSdk();
    bool initialized() const { return initialized_; }

    // Every event text, from the layer's Frame.
    void SetEventListener(std::function<void(const std::string&)> listener) {
        listener_ = std::move(listener);
    }

    void ShowInterstitial();
    bool IsRewardedInterstitialReady() const { return rewarded_ == State::Loaded; }
    void PreloadRewardedInterstitial();
    void ShowRewardedInterstitial();
    // Centred horizontally at the top or bottom; it loads first, then shows.
    void ShowBanner(AdPosition position);
    void HideBanner();
    bool bannerShown() const { return banner_ == State::Loaded && !bannerHidden_; }
    AdPosition bannerPosition() const { return bannerPosition_; }

    // The event texts.
    static constexpr const char* kLoaded = "LOADED";  // a rewarded interstitial is ready
    static constexpr const char* kLoadFailed = "LOADFAILED";
    static constexpr const char* kInterstitialLoaded = "LOADEDINTER";
    static constexpr const char* kInterstitialLoadFailed = "LOADINTERFAILED";
    static constexpr const char* kInterstitialShown = "DISPLAYEDINTER";
    static constexpr const char* kInterstitialHidden = "HIDDENINTER";
    static constexpr const char* kRewardedShown = "DISPLAYEDREWARDED";
    static constexpr const char* kRewardedHidden = "HIDDENREWARDED";
    // Followed by "|amount|name".
    static constexpr const char* kRewardApproved = "REWARDAPPROVEDINFO";
    static constexpr const char* kBannerShown = "DISPLAYEDBANNER";
    static constexpr const char* kRewardName = "Coins";
    static constexpr int kRewardAmount = 10;

  private:
    enum class State { Idle, Loading, Loaded };
    void Send(const std::string& text);
    void LoadInterstitial();
    void LoadRewarded();
    void BannerShown();

    AdLayer& layer_;
    std::string key_;
    bool initialized_ = false;
    std::function<void(const std::string&)> listener_;
    State interstitial_ = State::Idle, rewarded_ = State::Idle, banner_ = State::Idle;
    bool bannerHidden_ = false;
    AdPosition bannerPosition_ = AdPosition::Top;
};

}  // namespace engine
