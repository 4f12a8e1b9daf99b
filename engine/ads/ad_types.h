#pragma once
// What the ad layer's two networks share: ids of ad objects, the request an
// ad is loaded with, rewards, and events that the layer raises on the main
// thread, inside the engine's frame.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// An interstitial or a banner of the first network; 0 is none. Ids are never
// reused in a run, so an id kept after its ad was destroyed finds nothing.
using AdId = int;

enum class AdPosition { Top, Bottom };

struct AdRequest {
    // Devices that get test ads whatever the ad unit ("SIMULATOR", device identifiers).
    std::vector<std::string> testDevices;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// Handlers are kept by owner, so a subscriber that goes away takes its own back.
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;
    void Subscribe(const void* owner, Handler handler) {
        handlers_.emplace_back(owner, std::move(handler));
    }
    void Unsubscribe(const void* owner) {
        std::erase_if(handlers_, [owner](const auto& h) { return h.first == owner; });
    }
    size_t handlerCount() const { return handlers_.size(); }
    void Fire(Args... args) const {
        // A handler may subscribe or unsubscribe: call the ones there when it fired.
        auto handlers = handlers_;
        for (const auto& h : handlers) h.second(args...);
    }

  private:
    std::vector<std::pair<const void*, Handler>> handlers_;
};

// The events of an interstitial or a banner.
struct AdEvents {
    AdEvent<> loaded;
    AdEvent<const std::string&> failedToLoad;  // the network's message
    AdEvent<> opening;
    AdEvent<> closed;
    AdEvent<> leavingApplication;

    void Unsubscribe(const void* owner) {
        loaded.Unsubscribe(owner);
        failedToLoad.Unsubscribe(owner);
        opening.Unsubscribe(owner);
        closed.Unsubscribe(owner);
        leavingApplication.Unsubscribe(owner);
    }
};

// The rewarded video's events: those of any ad, plus the video starting and the reward.
struct RewardedVideoEvents : AdEvents {
    AdEvent<> started;
    AdEvent<const AdReward&> rewarded;

    void Unsubscribe(const void* owner) {
        AdEvents::Unsubscribe(owner);
        started.Unsubscribe(owner);
        rewarded.Unsubscribe(owner);
    }
};

}  // namespace engine
