/*
 * Binds the service components to the names by which the rest of the program can reach them:
 * fields are data to be set, ops are methods to be called.
 */
#include <functional>

#include "engine/core/type_registry.h"
#include "game/game_types.h"
#include "game/services/ad_manager1.h"
#include "game/services/ads_manager.h"
#include "game/services/android_manager.h"

namespace game {

void RegisterServiceTypes(engine::TypeRegistry& r) {
    // Neither fields nor ops are needed here: the pulse is a static method, called directly from
    // code.
    r.Register<AndroidManager>("AndroidManager");
    // The ids and the SDK key are settings, not scene fields (see the headers).
    r.Register<AdManager1>("AdManager1")
        .field("TestAds", &AdManager1::TestAds)
        .op("ShowAdmobInterstitial", &AdManager1::ShowAdmobInterstitial)
        .op("ShowAdmobAds", &AdManager1::ShowAdmobAds)
        .op("RequestInterstitial", &AdManager1::RequestInterstitial)
        .op("RequestRewardBasedVideo", &AdManager1::RequestRewardBasedVideo)
        .op("ShowAdmobRewardVideo", &AdManager1::ShowAdmobRewardVideo)
        .op("RequestBanner", &AdManager1::RequestBanner)
        .op("ShowAdmobBanner", &AdManager1::ShowAdmobBanner)
        .op("HideAdmobBanner", &AdManager1::HideAdmobBanner);
    // Ops only: the request count and the network's turn are state of the run, so they stay
    // unregistered like the key.
    r.Register<AdsManager>("AdsManager")
        .op("ShowInterstitial", &AdsManager::ShowInterstitial)
        .op("ShowAds", &AdsManager::ShowAds)
        .op("PreloadOrShowRewardedInterstitial", &AdsManager::PreloadOrShowRewardedInterstitial)
        .op("ShowBanner", &AdsManager::ShowBanner);
}

}  // namespace game
