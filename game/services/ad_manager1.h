#pragma once
// The first ad network's controller: the paced interstitial request that the
// race interface makes at its three placement points, the network's
// interstitials, bottom banner and rewarded videos. One lives for the whole
// run; copies met in later scenes remove themselves.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class AdManager1 : public engine::Component {
  public:
    bool TestAds = false;
    static bool firstTime;
    static engine::Ref<AdManager1> admanagerInstance;
    std::string appID;
    std::string bannerID;
    std::string interstitialID;
    std::string rewardVideoID;

    void Awake() override;
    void Start() override;

    // Every fourth request of a run shows an interstitial, alternating networks.
    void ShowAdmobInterstitial();
    void ShowAdmobAds();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void ShowAdmobRewardVideo();
    void RequestBanner();
    void ShowAdmobBanner();
    void HideAdmobBanner();
};

}  // namespace game
