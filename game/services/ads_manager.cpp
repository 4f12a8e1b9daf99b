#include "game/services/ads_manager.h"

#include "engine/app/engine.h"
#include "engine/core/scene.h"
#include "game/services/ad_manager1.h"

// The network calls below only log their requests for now; the ad layer that
// stands in for the networks' SDKs replaces them.
namespace game {

engine::Ref<AdsManager> AdsManager::instance;

void AdsManager::Awake() {
    if (instance && instance.get() != this) {
        scene().Destroy(&node());
        return;
    }
    instance = engine::Ref<AdsManager>(this);
    engine().DontDestroyOnLoad(&node());
}

void AdsManager::Start() {
    if (SDK_KEY == kUnsetKey)
        engine().log.Error("ERROR: PLEASE UPDATE YOUR SDK KEY IN Assets/AdsManager");
}

void AdsManager::ShowInterstitial() {
    if (alternateAds != 0) {
        AdManager1::admanagerInstance->ShowAdmobAds();
        alternateAds = 0;
    } else {
        engine().log.Info("ads: second network interstitial shown");
        alternateAds = 1;
    }
}

void AdsManager::ShowAds() {
    adCount = adCount + 1;
    if (adCount == 4) {
        ShowInterstitial();
        adCount = 0;
    }
}

void AdsManager::PreloadOrShowRewardedInterstitial() {}
void AdsManager::ShowBanner() {}
void AdsManager::onAppLovinEventReceived(const std::string& ev) {
    engine().log.Info(ev);
}

}  // namespace game
