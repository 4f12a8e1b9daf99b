#pragma once
// The second ad network's controller, and the pacing of interstitial requests
// for the whole run: `adCount` counts requests, `alternateAds` names the
// network whose turn it is. One lives for the whole run; copies met in later
// scenes remove themselves.
//
// The SDK key is the setting "applovin.sdkKey", read when the controller is
// made. It is a secret: never written to the log, never shown, and not a
// field a scene file can hold.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class AdsManager : public engine::Component {
  public:
    // The shipped placeholder: the second network is not configured.
    static constexpr const char* kUnsetKey = "PASTE_NEW_KEY_NOW";

    static engine::Ref<AdsManager> instance;
    std::string SDK_KEY = kUnsetKey;
    bool IsPreloadingRewardedVideo = false;
    int adCount = 0;       // 0 to 3 between requests
    int alternateAds = 0;  // 0: the second network shows next, else the first

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowInterstitial();
    void ShowAds();
    void PreloadOrShowRewardedInterstitial();
    void ShowBanner();
    // Every event text of the second network, as it sends it.
    void onAppLovinEventReceived(const std::string& ev);
};

}  // namespace game
