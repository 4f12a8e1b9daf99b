#pragma once
// The first ad network's controller: the paced interstitial request that the
// race interface makes at its three placement points, the network's
// interstitials, bottom banner and rewarded videos. One lives for the whole
// run; copies met in later scenes remove themselves.
//
// The app id and the ad-unit ids are the build's settings ("admob.appID",
// "admob.bannerID", "admob.interstitialID", "admob.rewardVideoID"), read when
// the controller is made; scene files cannot set them, since only the
// first scene's controller would ever count. `TestAds` is set in the scene.
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class AdManager1 : public engine::Component {
  public:
    // The network's published test units, used until the settings name production ones.
    static constexpr const char* kTestBannerID = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kTestInterstitialID = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kTestRewardVideoID = "ca-app-pub-3940256099942544/5224354917";
    // The first of the two test devices of a test request.
    static constexpr const char* kSimulator = "SIMULATOR";

    bool TestAds = false;
    static engine::AdId bannerView;
    engine::AdId interstitialView = 0;
    engine::RewardedVideoEvents* rewardBasedVideoAd = nullptr;
    static bool firstTime;
    static engine::Ref<AdManager1> admanagerInstance;
    std::string appID;
    std::string bannerID = kTestBannerID;
    std::string interstitialID = kTestInterstitialID;
    std::string rewardVideoID = kTestRewardVideoID;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Every fourth request of a run shows an interstitial, alternating networks.
    void ShowAdmobInterstitial();
    void ShowAdmobAds();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void ShowAdmobRewardVideo();
    void RequestBanner();
    void ShowAdmobBanner();
    void HideAdmobBanner();

    // The rewarded video's events (subscribed when the scene starts).
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    // The interstitial's and banner's events, for logging them; not subscribed.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

  private:
    void ReadSettings();
    engine::AdRequest BuildRequest();
};

}  // namespace game
