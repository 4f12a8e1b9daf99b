/*
 * Runs the first ad network: initialises it, requests interstitials ahead of their turn, and
 * handles the banner and the rewarded videos. The interstitial view belongs to one persistent
 * controller, which the methods using it reach through Live even when called on another copy. A
 * paced request goes from ShowAdmobInterstitial to AdsManager, which comes back to ShowAdmobAds
 * when it is this network's turn. Awake settles the instance and initialises the network before
 * Start subscribes to the video events and asks for the first video.
 */
#include "game/services/ad_manager1.h"

#include "engine/ads/ad_layer.h"
#include "engine/app/app_services.h"
#include "engine/app/engine.h"
#include "engine/core/scene.h"
#include "game/services/ads_manager.h"

namespace game {

// Zero means that no banner has been requested. Being static, the id outlasts any one controller.
engine::AdId AdManager1::bannerView = 0;
// Cleared once and not set again here, so the network is initialised a single time per run even if
// another controller later takes over admanagerInstance.
bool AdManager1::firstTime = true;
engine::Ref<AdManager1> AdManager1::admanagerInstance;

namespace {

// The live controller; this one while there is none (it is about to be).
AdManager1& Live(AdManager1& self) {
    AdManager1* live = AdManager1::admanagerInstance.get();
    return live ? *live : self;
}

}  // namespace

void AdManager1::ReadSettings() {
    const engine::Settings& s = engine().settings;
    auto read = [&s](const char* key, std::string& field) {
        // A missing key leaves the field as it was, so an ad-unit id without a setting keeps its
        // test unit.
        if (s.Has(key)) field = s.Get(key);
    };
    read("admob.appID", appID);
    read("admob.bannerID", bannerID);
    read("admob.interstitialID", interstitialID);
    read("admob.rewardVideoID", rewardVideoID);
}

void AdManager1::Awake() {
    if (!admanagerInstance) {
        admanagerInstance = engine::Ref<AdManager1>(this);
    } else if (admanagerInstance.get() != this) {
        scene().Destroy(&node());  // a later copy: the first one lives on
        // Leaving here keeps a duplicate from initialising the network again or requesting an
        // interstitial.
        return;
    }
    // Must come before the block below, which passes appID to the network and interstitialID to
    // the first request.
    ReadSettings();
    if (firstTime) {
        firstTime = false;
        engine().DontDestroyOnLoad(&node());
        engine().ads().first.Initialize(appID);
        RequestInterstitial();
    }
}

void AdManager1::Start() {
    AdManager1& live = Live(*this);
    live.rewardBasedVideoAd = &engine().ads().first.rewardedVideo();
    engine::RewardedVideoEvents& video = *live.rewardBasedVideoAd;
    // The handlers hold the controller weakly; it also takes them back when it goes.
    engine::Ref<AdManager1> self(this);
    // Wraps a handler without arguments in the weak lookup, so an event that arrives after the
    // controller is gone does nothing. The failure and reward events carry an argument and are
    // therefore written out by hand.
    auto call = [self](void (AdManager1::*handler)()) {
        return [self, handler] {
            if (AdManager1* m = self.get()) (m->*handler)();
        };
    };
    video.loaded.Subscribe(this, call(&AdManager1::HandleRewardBasedVideoLoaded));
    video.failedToLoad.Subscribe(this, [self](const std::string& message) {
        if (AdManager1* m = self.get()) m->HandleRewardBasedVideoFailedToLoad(message);
    });
    video.opening.Subscribe(this, call(&AdManager1::HandleRewardBasedVideoOpened));
    video.started.Subscribe(this, call(&AdManager1::HandleRewardBasedVideoStarted));
    video.rewarded.Subscribe(this, [self](const engine::AdReward& reward) {
        if (AdManager1* m = self.get()) m->HandleRewardBasedVideoRewarded(reward);
    });
    video.closed.Subscribe(this, call(&AdManager1::HandleRewardBasedVideoClosed));
    video.leavingApplication.Subscribe(this,
                                       call(&AdManager1::HandleRewardBasedVideoLeftApplication));
    // Requested only after the subscriptions, so that the outcome of this first load reaches the
    // handlers.
    live.RequestRewardBasedVideo();
}

void AdManager1::OnDestroy() {
    // Goes through the network rather than rewardBasedVideoAd, because Start sets that field on
    // the live controller and it may be null in this one.
    engine().ads().first.rewardedVideo().Unsubscribe(this);
}

void AdManager1::ShowAdmobInterstitial() {
    AdsManager* ads = AdsManager::instance.get();
    if (!ads) {
        // A scene without the second controller: nothing paces the request.
        engine().log.Info("ads: no AdsManager in this run; the interstitial request is dropped");
        return;
    }
    // The count is shared with AdsManager::ShowAds. Requests one to three only count; the fourth
    // takes the turn and resets to 0. The reset matters because the test is for equality: a count
    // that went on to 5 would not match again.
    ads->adCount = ads->adCount + 1;
    if (ads->adCount == 4) {
        ads->ShowInterstitial();
        ads->adCount = 0;
    }
}

void AdManager1::ShowAdmobAds() {
    AdManager1& live = Live(*this);
    engine::FirstAdNetwork& network = engine().ads().first;
    // With nothing loaded the turn is simply spent, since AdsManager moves the alternation on
    // either way.
    if (!network.IsLoaded(live.interstitialView)) return;
    network.Show(live.interstitialView);
    // Asked for right after showing, because an ad needs time to load and this method shows only
    // what is already there.
    RequestInterstitial();
}

// With TestAds set, both the simulator and the device the game runs on are listed as test devices;
// otherwise the request stays plain.
engine::AdRequest AdManager1::BuildRequest() {
    engine::AdRequest request;
    if (TestAds) request.testDevices = {kSimulator, engine().app().deviceUniqueIdentifier()};
    return request;
}

void AdManager1::RequestInterstitial() {
    AdManager1& live = Live(*this);
    engine::FirstAdNetwork& network = engine().ads().first;
    // One view is held at a time. The old one is destroyed before its id is overwritten, as
    // nothing else here remembers it. On the first call the id is 0 and there is nothing to
    // destroy.
    if (live.interstitialView) network.Destroy(live.interstitialView);
    live.interstitialView = network.CreateInterstitial(interstitialID);
    network.LoadAd(live.interstitialView, BuildRequest());
}

void AdManager1::RequestBanner() {
    engine::FirstAdNetwork& network = engine().ads().first;
    // One banner at a time: a new request replaces the old one on screen too.
    if (bannerView) network.Destroy(bannerView);
    bannerView = network.CreateBanner(bannerID, engine::AdPosition::Bottom);
    network.LoadAd(bannerView, BuildRequest());
}

// RequestBanner has to come first: until then bannerView is 0 and names no banner.
void AdManager1::ShowAdmobBanner() {
    engine().ads().first.Show(bannerView);
}

void AdManager1::HideAdmobBanner() {
    engine().ads().first.Hide(bannerView);
}

// TestAds therefore has no effect on these videos.
void AdManager1::RequestRewardBasedVideo() {
    // Rewarded videos are always asked for with a plain request.
    engine().ads().first.LoadRewardedVideo(engine::AdRequest{}, rewardVideoID);
}

// Does nothing while no video is ready, and does not request one; loads are asked for in Start and
// each time a video closes.
void AdManager1::ShowAdmobRewardVideo() {
    engine::FirstAdNetwork& network = engine().ads().first;
    if (network.IsRewardedVideoLoaded()) network.ShowRewardedVideo();
}

void AdManager1::HandleRewardBasedVideoLoaded() {
    engine().log.Info("HandleRewardBasedVideoLoaded event received");
}
void AdManager1::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    engine().log.Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void AdManager1::HandleRewardBasedVideoOpened() {
    engine().log.Info("HandleRewardBasedVideoOpened event received");
}
void AdManager1::HandleRewardBasedVideoStarted() {
    engine().log.Info("HandleRewardBasedVideoStarted event received");
}
void AdManager1::HandleRewardBasedVideoRewarded(const engine::AdReward&) {
    // Rewards grant nothing in this game.
    engine().log.Info("The ad was shown successfully");
}
void AdManager1::HandleRewardBasedVideoClosed() {
    // A shown video is used up, so the next one is requested as soon as it closes.
    Live(*this).RequestRewardBasedVideo();
    engine().log.Info("HandleRewardBasedVideoClosed event received");
}
void AdManager1::HandleRewardBasedVideoLeftApplication() {
    engine().log.Info("HandleRewardBasedVideoLeftApplication event received");
}

void AdManager1::HandleOnAdLoaded() {
    engine().log.Info("HandleAdLoaded event received");
}
void AdManager1::HandleOnAdFailedToLoad(const std::string& message) {
    engine().log.Info("HandleFailedToReceiveAd event received with message: " + message);
}
void AdManager1::HandleOnAdOpened() {
    engine().log.Info("HandleAdOpened event received");
}
void AdManager1::HandleOnAdClosed() {
    engine().log.Info("HandleAdClosed event received");
}
void AdManager1::HandleOnAdLeavingApplication() {
    engine().log.Info("HandleAdLeavingApplication event received");
}

}  // namespace game
