#pragma once
// The engine: the clock, the services every component may reach, the scenes
// (the active one and the persistent one) and the frame loop.
//
// One frame, in this order (Tick):
//   1. input for this frame is already in `input` (polled by the platform or the script)
//   2. the clock advances by the frame time (cut to maximumDeltaTime after a stall)
//   2b. the ad layer: a shown ad takes the frame's input (the game sees none);
//       load results and the ad networks' events reach their listeners
//   2c. onFrameInput: the frame's input is final (run recording reads it here,
//       a replay writes it here)
//   3. pending Starts
//   4. physics steps while fixed time is owed (at most maxStepsPerFrame):
//        FixedUpdate of every component in scene order, the physics step,
//        then trigger and collision callbacks, then Starts of anything new
//   5. Update of every component in scene order
//   6. sequences resume (waits of seconds, of one frame, until a condition)
//   7. deferred work: destroys, then a pending scene replacement
//   8. (the caller renders)
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/log.h"
#include "engine/app/render_settings.h"
#include "engine/app/settings.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/tasks/task.h"
#include "engine/time/clock.h"

namespace engine {

class AdLayer;
class AudioMixer;
class Store;
class AppServices;
class SceneLoader;

struct Screen {
    int width = 1280;
    int height = 720;
};

// A scene load in the background: `isDone` once the new scene has replaced the old.
struct AsyncLoad {
    bool isDone = false;
    int buildIndex = -1;
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock clock;
    TypeRegistry registry;
    Log log;
    Settings settings;
    RenderSettings renderSettings;
    Random random;
    // The run's seed. Effects seed their own generators from it (and their
    // node's path), so they never shift the game's draws from `random`.
    uint64_t seed = 0x5eed;
    void Seed(uint64_t s) {
        seed = s;
        random.Seed(s);
    }
    Input input;
    Screen screen;
    // Background work: threads on the desktop, later frames in the browser.
    Tasks tasks;
    bool headless = true;
    // The part of the run the game says it is in (e.g. "results count"),
    // empty outside any; named and let go by a RunPart (engine/app/run_part.h).
    // The frame figures of a windowed run count a named part's frames on
    // their own as well as in the whole.
    std::string_view runPart;

    AudioMixer& mixer() { return *mixer_; }
    void SetMixer(std::unique_ptr<AudioMixer> m);
    Store& store() { return *store_; }
    void SetStore(std::unique_ptr<Store> s);
    AppServices& app() { return *app_; }
    void SetAppServices(std::unique_ptr<AppServices> a);
    // The ad networks (headless by default). Installed before the first scene
    // loads: ads and controllers made on one layer are unknown to another.
    AdLayer& ads() { return *ads_; }
    void SetAds(std::unique_ptr<AdLayer> a);
    SceneLoader& loader() { return *loader_; }

    // Scenes.
    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    // Build list: index 0 the menu, then the race scenes.
    std::vector<std::string> buildList;
    std::string assetRoot;
    // Scenes past the end of the build list, made on demand (the game's
    // generated levels): fills the scene document and the name errors give it,
    // or returns false when there is no scene at that index. It may be called
    // from a loading thread, so it must only compute.
    using SceneSource = std::function<bool(int buildIndex, nlohmann::json& doc, std::string& name)>;
    SceneSource sceneSource;
    int activeSceneIndex() const { return active_ ? active_->buildIndex() : -1; }
    // Replaces the active scene now (outside a frame) by the one at the index or file.
    Scene& LoadScene(int buildIndex);
    Scene& LoadSceneFile(const std::string& file, int buildIndex = -1);
    // Replaces the active scene at the end of the current frame.
    void RequestScene(int buildIndex);
    // Loads in the background; the scene replaces the active one when ready.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
    // Makes an empty active scene (tests build into it by hand).
    Scene& NewScene(std::string name = "Scene", int buildIndex = -1);
    // Keeps a root node alive across scene changes.
    void DontDestroyOnLoad(Node* node);

    // Searches of every loaded scene (the active one first).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if (active_)
            if (auto* t = active_->FindObjectOfType<T>(includeInactive)) return t;
        return persistent_->FindObjectOfType<T>(includeInactive);
    }

    // One frame of `frameSeconds`.
    void Tick(float frameSeconds);
    // Called after each physics step (the trace listens here).
    std::function<void()> onFixedStep;
    // Called once a frame when its input is final, before any component runs.
    std::function<void()> onFrameInput;

  private:
    void RunPhase(void (Scene::*phase)());
    void ReplaceScene(std::unique_ptr<Scene> next);
    bool SourcedScene(int buildIndex, nlohmann::json& doc, std::string& name) const;
    void FinishPendingLoads();

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<AppServices> app_;
    std::unique_ptr<AdLayer> ads_;
    std::unique_ptr<SceneLoader> loader_;
    int requestedIndex_ = -1;
    struct PendingLoad;
    std::vector<std::unique_ptr<PendingLoad>> pendingLoads_;
};

}  // namespace engine
