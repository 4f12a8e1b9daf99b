/*
 * Holds the first network's ads by id and moves each one from idle through loading to loaded or
 * failed. Requests go into the layer's Later queue and full-window ads go through its Present;
 * both come back as callbacks that the layer runs from Frame. Callbacks for interstitials and
 * banners carry the id and look the ad up again, since it may have been destroyed in between,
 * while the rewarded video is a single member that callbacks refer to directly. A full-window ad
 * must have finished loading before it can be shown, and showing spends it, so each show needs a
 * load of its own.
 */
#include "engine/ads/first_ad_network.h"

#include <fmt/format.h>

#include "engine/ads/ad_layer.h"

namespace engine {

namespace {

// The counter goes up before it is returned, so the first id is 1 and 0 stays free to mean none.
// Interstitials and banners draw from the same sequence.
AdId NextId() {
    static AdId next = 0;
    return ++next;
}

// Puts the number of test devices in the log and leaves their identifiers out: one gives "1 test
// device", two give "2 test devices".
std::string TestDevices(const AdRequest& request) {
    size_t n = request.testDevices.size();
    if (n == 0) return "no test devices";
    return fmt::format("{} test device{}", n, n == 1 ? "" : "s");
}

const char* Edge(AdPosition p) {
    return p == AdPosition::Top ? "top" : "bottom";
}

}  // namespace

void FirstAdNetwork::Initialize(const std::string& appId) {
    // An empty app id still counts as initialised; only the log text differs.
    initialized_ = true;
    layer_.Note(appId.empty() ? "first network initialised without an app id (test ads only)"
                              : "first network initialised");
}

AdId FirstAdNetwork::CreateInterstitial(const std::string& adUnitId) {
    AdId id = NextId();
    ads_[id].unit = adUnitId;
    return id;
}

AdId FirstAdNetwork::CreateBanner(const std::string& adUnitId, AdPosition position) {
    AdId id = NextId();
    Ad& ad = ads_[id];
    ad.banner = true;
    ad.unit = adUnitId;
    ad.position = position;
    return id;
}

const FirstAdNetwork::Ad* FirstAdNetwork::Find(AdId id) const {
    auto it = ads_.find(id);
    return it == ads_.end() ? nullptr : &it->second;
}
FirstAdNetwork::Ad* FirstAdNetwork::Find(AdId id) {
    auto it = ads_.find(id);
    return it == ads_.end() ? nullptr : &it->second;
}

void FirstAdNetwork::LoadAd(AdId id, const AdRequest& request) {
    Ad* ad = Find(id);
    if (!ad) return;
    ad->state = State::Loading;
    ad->requested = true;
    ad->request = request;
    // Each load takes the next number and its callback carries it. After two LoadAd calls on a new
    // ad, loads is 2, so the callback holding 1 returns without an event and the one holding 2
    // settles the result.
    int load = ++ad->loads;
    layer_.Note(fmt::format("first network {} requested for ad unit {} ({})", Kind(*ad), ad->unit,
                            TestDevices(request)));
    layer_.Later(layer_.LoadSeconds(), [this, id, load] {
        Ad* a = Find(id);
        if (!a || a->loads != load || a->state != State::Loading) return;
        if (a->unit.empty()) {
            a->state = State::Failed;
            layer_.Note(fmt::format("first network {} failed to load: {}", Kind(*a), kNoAdUnit));
            a->events.failedToLoad.Fire(kNoAdUnit);
            return;
        }
        // The state changes before the event fires, so a handler of `loaded` can call Show
        // straight away and find the ad ready.
        a->state = State::Loaded;
        // A loaded banner appears without a Show call. One that was hidden while loading is only
        // logged as loaded.
        if (a->banner && !a->hidden)
            layer_.Note(fmt::format("first network banner shown at the {}", Edge(a->position)));
        else
            layer_.Note(fmt::format("first network {} loaded", Kind(*a)));
        // This comes last because a handler may destroy the ad, after which `a` must not be used.
        // Fire itself runs on its own copy of the handlers.
        a->events.loaded.Fire();
    });
}

bool FirstAdNetwork::IsLoaded(AdId id) const {
    const Ad* ad = Find(id);
    return ad && ad->state == State::Loaded;
}

void FirstAdNetwork::Show(AdId id) {
    Ad* ad = Find(id);
    if (!ad) return;
    if (ad->banner) {
        // Logged only when the call brings a banner into view. For one still loading, clearing the
        // flag is enough: the load callback then reports it as shown.
        if (ad->hidden && ad->state == State::Loaded)
            layer_.Note(fmt::format("first network banner shown at the {}", Edge(ad->position)));
        ad->hidden = false;
        return;
    }
    if (ad->state != State::Loaded) {
        layer_.Note("first network interstitial not loaded; nothing shown");
        return;
    }
    // The events go to the ad while it exists; one destroyed on screen closes unheard.
    auto fire = [this, id](AdEvent<> AdEvents::*event) {
        return [this, id, event] {
            if (Ad* a = Find(id)) (a->events.*event).Fire();
        };
    };
    AdPresentation p;
    p.network = AdNetwork::First;
    p.card = AdOverlay::Card::Interstitial;
    p.opened = fire(&AdEvents::opening);
    p.closed = fire(&AdEvents::closed);
    // If another ad is up, this one stays Loaded and can be shown later; it is spent only once the
    // layer has accepted it.
    if (!layer_.Present(std::move(p))) return;
    ad->state = State::Idle;  // spent
    layer_.Note("first network interstitial shown");
}

// Also works before the load has finished: the flag stays set, and the banner loads without
// appearing.
void FirstAdNetwork::Hide(AdId id) {
    Ad* ad = Find(id);
    if (!ad || !ad->banner || ad->hidden) return;
    ad->hidden = true;
    if (ad->state == State::Loaded) layer_.Note("first network banner hidden");
}

void FirstAdNetwork::Destroy(AdId id) {
    ads_.erase(id);
}

// The pointer stays good while other ads are made or destroyed, because map entries do not move,
// but it ends with this ad's Destroy.
AdEvents* FirstAdNetwork::events(AdId id) {
    Ad* ad = Find(id);
    return ad ? &ad->events : nullptr;
}

const AdRequest* FirstAdNetwork::request(AdId id) const {
    const Ad* ad = Find(id);
    return ad && ad->requested ? &ad->request : nullptr;
}

bool FirstAdNetwork::BannerShown(AdPosition position) const {
    for (const auto& [id, ad] : ads_)
        if (ad.banner && ad.position == position && ad.state == State::Loaded && !ad.hidden)
            return true;
    return false;
}

// Works like LoadAd, with the same load numbers. Calling it on a video that is already loaded puts
// it back to Loading, so it cannot be shown until the new load is done.
void FirstAdNetwork::LoadRewardedVideo(const AdRequest& request, const std::string& adUnitId) {
    rewarded_.unit = adUnitId;
    rewarded_.state = State::Loading;
    rewarded_.requested = true;
    rewarded_.request = request;
    int load = ++rewarded_.loads;
    layer_.Note(fmt::format("first network rewarded video requested for ad unit {} ({})", adUnitId,
                            TestDevices(request)));
    layer_.Later(layer_.LoadSeconds(), [this, load] {
        Rewarded& r = rewarded_;
        if (r.loads != load || r.state != State::Loading) return;
        if (r.unit.empty()) {
            r.state = State::Failed;
            layer_.Note(fmt::format("first network rewarded video failed to load: {}", kNoAdUnit));
            r.events.failedToLoad.Fire(kNoAdUnit);
            return;
        }
        r.state = State::Loaded;
        layer_.Note("first network rewarded video loaded");
        r.events.loaded.Fire();
    });
}

void FirstAdNetwork::ShowRewardedVideo() {
    if (rewarded_.state != State::Loaded) {
        layer_.Note("first network rewarded video not loaded; nothing shown");
        return;
    }
    RewardedVideoEvents& e = rewarded_.events;
    AdPresentation p;
    p.network = AdNetwork::First;
    p.card = AdOverlay::Card::RewardedVideo;
    p.opened = [&e] {
        e.opening.Fire();
        e.started.Fire();
    };
    // The reward is a temporary that lives as long as Fire runs, so a handler that needs it later
    // must copy it.
    p.rewarded = [&e] { e.rewarded.Fire(AdReward{kRewardType, kRewardAmount}); };
    p.closed = [&e] { e.closed.Fire(); };
    if (!layer_.Present(std::move(p))) return;
    rewarded_.state = State::Idle;
    layer_.Note("first network rewarded video shown");
}

}  // namespace engine
