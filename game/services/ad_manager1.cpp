#include "game/services/ad_manager1.h"

#include "engine/app/engine.h"
#include "engine/core/scene.h"
#include "game/services/ads_manager.h"

// The network calls below only log their requests for now; the ad layer that
// stands in for the networks' SDKs replaces them.
namespace game {

bool AdManager1::firstTime = true;
engine::Ref<AdManager1> AdManager1::admanagerInstance;

void AdManager1::Awake() {
    if (!admanagerInstance) {
        admanagerInstance = engine::Ref<AdManager1>(this);
    } else if (admanagerInstance.get() != this) {
        scene().Destroy(&node());
        return;
    }
    if (firstTime) {
        firstTime = false;
        engine().DontDestroyOnLoad(&node());
        RequestInterstitial();
    }
}

void AdManager1::Start() {
    RequestRewardBasedVideo();
}

void AdManager1::ShowAdmobInterstitial() {
    AdsManager& ads = *AdsManager::instance;
    ads.adCount = ads.adCount + 1;
    if (ads.adCount == 4) {
        ads.ShowInterstitial();
        ads.adCount = 0;
    }
}

void AdManager1::ShowAdmobAds() {
    engine().log.Info("ads: first network interstitial shown");
}
void AdManager1::RequestInterstitial() {
    engine().log.Info("ads: first network interstitial requested");
}
void AdManager1::RequestRewardBasedVideo() {
    engine().log.Info("ads: rewarded video requested");
}
void AdManager1::ShowAdmobRewardVideo() {}
void AdManager1::RequestBanner() {}
void AdManager1::ShowAdmobBanner() {}
void AdManager1::HideAdmobBanner() {}

}  // namespace game
