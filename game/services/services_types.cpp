#include <functional>

#include "engine/core/type_registry.h"
#include "game/game_types.h"
#include "game/services/ad_manager1.h"
#include "game/services/ads_manager.h"
#include "game/services/android_manager.h"

namespace game {

void RegisterServiceTypes(engine::TypeRegistry& r) {
    r.Register<AndroidManager>("AndroidManager");
    r.Register<AdManager1>("AdManager1")
        .field("TestAds", &AdManager1::TestAds)
        .field("appID", &AdManager1::appID)
        .field("bannerID", &AdManager1::bannerID)
        .field("interstitialID", &AdManager1::interstitialID)
        .field("rewardVideoID", &AdManager1::rewardVideoID)
        .op("ShowAdmobInterstitial", &AdManager1::ShowAdmobInterstitial);
    r.Register<AdsManager>("AdsManager")
        .field("SDK_KEY", &AdsManager::SDK_KEY)
        .op("ShowAds", &AdsManager::ShowAds);
}

}  // namespace game
