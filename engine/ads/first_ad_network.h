#pragma once
// The first ad network: initialised with an app id; interstitials and
// banners made for an ad unit and loaded with a request; one rewarded video.
// Load results and the ads' events come from the layer's Frame.
#include <map>
#include <string>

#include "engine/ads/ad_types.h"

namespace engine {

class AdLayer;

class FirstAdNetwork {
  public:
    explicit FirstAdNetwork(AdLayer& layer) : layer_(layer) {}

    void Initialize(const std::string& appId);
    bool initialized() const { return initialized_; }

    // Interstitials and banners. Any call with an id that does not exist
    // (destroyed, or never made) does nothing and reads false.
    AdId CreateInterstitial(const std::string& adUnitId);
    // A banner of the standard size, centred horizontally at the top or
    // bottom. It shows once loaded, unless hidden.
    AdId CreateBanner(const std::string& adUnitId, AdPosition position);
    // Loads (again) with this request; the result is the ad's `loaded` or
    // `failedToLoad` event. An ad unit left empty fails.
    void LoadAd(AdId ad, const AdRequest& request);
    bool IsLoaded(AdId ad) const;
    // An interstitial: full window, once loaded; it is spent by showing. A
    // banner: shown again after Hide.
    void Show(AdId ad);
    void Hide(AdId ad);
    // An interstitial on screen stays there until it closes; its events end now.
    void Destroy(AdId ad);
    AdEvents* events(AdId ad);
    // The request of the ad's last load; null before its first.
    const AdRequest* request(AdId ad) const;
    // A loaded banner not hidden at that edge.
    bool BannerShown(AdPosition position) const;

    // The rewarded video: one per app, loaded for an ad unit.
    RewardedVideoEvents& rewardedVideo() { return rewarded_.events; }
    void LoadRewardedVideo(const AdRequest& request, const std::string& adUnitId);
    bool IsRewardedVideoLoaded() const { return rewarded_.state == State::Loaded; }
    void ShowRewardedVideo();
    const AdRequest* rewardedVideoRequest() const {
        return rewarded_.requested ? &rewarded_.request : nullptr;
    }

    // What a shown rewarded video grants.
    static constexpr const char* kRewardType = "coins";
    static constexpr double kRewardAmount = 10;
    static constexpr const char* kNoAdUnit = "No ad unit id";

  private:
    enum class State { Idle, Loading, Loaded, Failed };
    struct Ad {
        bool banner = false;
        std::string unit;
        AdPosition position = AdPosition::Bottom;
        State state = State::Idle;
        int loads = 0;  // a newer load supersedes the one in flight
        bool hidden = false;
        bool requested = false;
        AdRequest request;
        AdEvents events;
    };
    struct Rewarded {
        std::string unit;
        State state = State::Idle;
        int loads = 0;
        bool requested = false;
        AdRequest request;
        RewardedVideoEvents events;
    };
    const Ad* Find(AdId ad) const;
    Ad* Find(AdId ad);
    const char* Kind(const Ad& ad) const { return ad.banner ? "banner" : "interstitial"; }

    AdLayer& layer_;
    bool initialized_ = false;
    std::map<AdId, Ad> ads_;
    Rewarded rewarded_;
};

}  // namespace engine
