/*
 * Paces interstitials across two ad networks and drives the second one. Awake settles which copy
 * serves the run, reads the key and installs the event listener; Start then passes the key on and
 * initializes the network. Requests go out through the Show and Preload methods, and the network's
 * answers come back as texts to onAppLovinEventReceived.
 */
#include "game/services/ads_manager.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/ads/ad_layer.h"
#include "engine/app/engine.h"
#include "engine/core/read_real.h"
#include "engine/core/scene.h"
#include "game/services/ad_manager1.h"

namespace game {

engine::Ref<AdsManager> AdsManager::instance;

namespace {

// Empty fields are kept, so the count is always one more than the bars: "a||b" gives three fields,
// and an empty text gives one. The views point into the given text, which must outlive them.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        size_t bar = text.find('|', start);
        fields.push_back(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) return fields;
        start = bar + 1;
    }
}

// The whole field as a finite number, or false.
bool ParseAmount(std::string_view field, double& amount) {
    return engine::ReadReal(field, amount) && std::isfinite(amount);
}

}  // namespace

void AdsManager::Awake() {
    // A later copy leaves before touching the settings or the listener, so the first controller
    // keeps receiving events.
    if (instance && instance.get() != this) {
        scene().Destroy(&node());
        return;
    }
    instance = engine::Ref<AdsManager>(this);
    engine().DontDestroyOnLoad(&node());
    const engine::Settings& settings = engine().settings;
    if (settings.Has("applovin.sdkKey")) SDK_KEY = settings.Get("applovin.sdkKey");
    // The network's texts come to this controller while it lives.
    engine::Ref<AdsManager> self(this);
    // The listener holds a Ref rather than a bare this, so an event arriving after the controller
    // is gone is dropped.
    engine().ads().second.SetEventListener([self](const std::string& ev) {
        if (AdsManager* m = self.get()) m->onAppLovinEventReceived(ev);
    });
}

void AdsManager::Start() {
    // With the placeholder key the network is never initialized.
    if (SDK_KEY == kUnsetKey) {
        engine().log.Error("ERROR: PLEASE UPDATE YOUR SDK KEY IN Assets/AdsManager");
        return;
    }
    engine::SecondAdNetwork& network = engine().ads().second;
    network.SetSdkKey(SDK_KEY);
    network.InitializeSdk();
}

void AdsManager::OnDestroy() {
    // A removed copy must not cut off the surviving controller's listener, hence the test. An
    // empty instance also clears it, since no controller is left to serve.
    if (!instance || instance.get() == this) engine().ads().second.SetEventListener(nullptr);
}

void AdsManager::ShowInterstitial() {
    // Starting from 0, turns go second, first, second. Through ShowAds that means requests 4, 8
    // and 12; a direct call also uses up a turn but leaves adCount alone.
    if (alternateAds != 0) {
        // The first network's turn passes even when it has nothing to show.
        if (AdManager1* first = AdManager1::admanagerInstance.get())
            first->ShowAdmobAds();
        else
            engine().log.Info("ads: no AdManager1 in this run; the first network's turn passes");
        alternateAds = 0;
    } else {
        engine().ads().second.ShowInterstitial();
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

// Showing takes two calls: one starts the load, and a later one shows the ad once it is ready.
// Nothing is shown by itself when loading ends.
void AdsManager::PreloadOrShowRewardedInterstitial() {
    engine::SecondAdNetwork& network = engine().ads().second;
    if (network.IsRewardedInterstitialReady()) {
        engine().log.Info("Showing rewarded ad...");
        IsPreloadingRewardedVideo = false;
        network.ShowRewardedInterstitial();
    } else {
        engine().log.Info("Preloading rewarded ad...");
        IsPreloadingRewardedVideo = true;
        network.PreloadRewardedInterstitial();
    }
}

void AdsManager::ShowBanner() {
    engine().log.Info("Showing banner ad");
    engine().ads().second.ShowBanner(engine::AdPosition::Top);
}

void AdsManager::onAppLovinEventReceived(const std::string& ev) {
    engine().log.Info(ev);
    // Every text containing REWARD ends in this branch, even one that does not parse. The approved
    // marker followed by 2.5 and coins, parted by bars, logs "Rewarded 2.5 coins".
    if (ev.find("REWARD") != std::string::npos) {
        // An approved reward: the marker, the amount and the reward's name. It grants nothing.
        std::vector<std::string_view> fields = SplitFields(ev);
        double amount = 0;
        if (fields.size() >= 3 && fields[0] == engine::SecondAdNetwork::kRewardApproved &&
            ParseAmount(fields[1], amount))
            engine().log.Info(fmt::format("Rewarded {} {}", amount, fields[2]));
        return;
    }
    // Success and failure both end the wait.
    if (IsPreloadingRewardedVideo &&
        (ev == engine::SecondAdNetwork::kLoaded || ev == engine::SecondAdNetwork::kLoadFailed))
        IsPreloadingRewardedVideo = false;
}

}  // namespace game
