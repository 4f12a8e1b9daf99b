/*
 * Runs the game frame by frame and swaps its scenes. Two scenes live side by side: the active one,
 * which a scene change replaces, and the persistent one, which lasts as long as the engine; a
 * phase runs on the active one first. Scenes come from a listed file or, past the end of the list,
 * from sceneSource. Direct loads replace at once, while RequestScene and LoadSceneAsync leave work
 * that Tick finishes after its update phases, so components do not lose their scene in mid-update.
 */
#include "engine/app/engine.h"

#include <fmt/format.h>

#include "engine/ads/ad_layer.h"
#include "engine/app/app_services.h"
#include "engine/app/engine_types.h"
#include "engine/assets/scene_loader.h"
#include "engine/audio/mixer.h"
#include "engine/store/store.h"

namespace engine {

// An entry joins the list only with its parse started, so `parsed` is valid there. `op` is shared
// with the caller, who watches isDone.
struct Engine::PendingLoad {
    std::shared_ptr<AsyncLoad> op;
    std::string file;
    Task<nlohmann::json> parsed;
};

Engine::Engine()
    : persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      mixer_(MakeNullMixer(clock, log)),
      store_(Store::Open(":memory:", log)),
      app_(std::make_unique<AppServices>(log)),
      ads_(MakeHeadlessAds(log)),
      loader_(std::make_unique<SceneLoader>(*this)) {
    RegisterEngineTypes(registry);
}

Engine::~Engine() {
    // The order matters: background parses end first, then the scenes are emptied while the
    // services are still there. Left to the members' own destruction, the services would go before
    // the scenes.
    for (auto& p : pendingLoads_)
        if (p->parsed.Valid()) p->parsed.Wait();
    if (active_) active_->DestroyAll();
    active_.reset();
    persistent_->DestroyAll();
}

void Engine::SetMixer(std::unique_ptr<AudioMixer> m) {
    mixer_ = std::move(m);
}
void Engine::SetStore(std::unique_ptr<Store> s) {
    store_ = std::move(s);
}
void Engine::SetAppServices(std::unique_ptr<AppServices> a) {
    app_ = std::move(a);
}
void Engine::SetAds(std::unique_ptr<AdLayer> a) {
    ads_ = std::move(a);
}

Scene& Engine::NewScene(std::string name, int buildIndex) {
    ReplaceScene(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    return *active_;
}

void Engine::ReplaceScene(std::unique_ptr<Scene> next) {
    // The old scene is gone before the new one wakes, so the newcomers' Awake
    // finds no stale singletons.
    if (active_) active_->DestroyAll();
    active_ = std::move(next);
    active_->EndBuild();
}

namespace {
std::string NoScene(int buildIndex, size_t listed) {
    return fmt::format("no scene at build index {} (the build list has {})", buildIndex, listed);
}
}  // namespace

// The index counts on from the list: with 5 files listed, 5 is the first scene asked of the
// source. A negative index fails the comparison.
bool Engine::SourcedScene(int buildIndex, nlohmann::json& doc, std::string& name) const {
    return buildIndex >= static_cast<int>(buildList.size()) && sceneSource &&
           sceneSource(buildIndex, doc, name);
}

Scene& Engine::LoadScene(int buildIndex) {
    if (buildIndex >= 0 && buildIndex < static_cast<int>(buildList.size()))
        return LoadSceneFile(buildList[static_cast<size_t>(buildIndex)], buildIndex);
    nlohmann::json doc;
    std::string name;
    if (!SourcedScene(buildIndex, doc, name))
        throw SceneError("build list", fmt::format("[{}]", buildIndex),
                         NoScene(buildIndex, buildList.size()));
    // The new scene is built before the old one is touched, so a throw from Build leaves the
    // active scene in place.
    ReplaceScene(loader_->Build(doc, name, buildIndex));
    return *active_;
}

Scene& Engine::LoadSceneFile(const std::string& file, int buildIndex) {
    auto next = loader_->Load(file, buildIndex);
    ReplaceScene(std::move(next));
    return *active_;
}

// The last call in a frame wins, and a negative index takes back an earlier one.
void Engine::RequestScene(int buildIndex) {
    requestedIndex_ = buildIndex;
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncLoad>();
    op->buildIndex = buildIndex;
    auto p = std::make_unique<PendingLoad>();
    p->op = op;
    if (buildIndex >= 0 && buildIndex < static_cast<int>(buildList.size())) {
        p->file = buildList[static_cast<size_t>(buildIndex)];
        // Resolved here, so the worker reads no engine state.
        std::string path = loader_->Resolve(p->file);
        std::string file = p->file;
        p->parsed = tasks.Start([path, file] { return SceneLoader::ParseResolved(path, file); });
    } else if (buildIndex >= static_cast<int>(buildList.size()) && sceneSource) {
        p->file = fmt::format("scene {}", buildIndex);
        // The source is copied into the task, so setting another one meanwhile does not disturb
        // this load.
        p->parsed = tasks.Start([source = sceneSource, buildIndex, file = p->file] {
            nlohmann::json doc;
            std::string name;
            if (!source(buildIndex, doc, name)) throw SceneError(file, "", "no such scene");
            return doc;
        });
    } else {
        log.Error(NoScene(buildIndex, buildList.size()));
        return op;
    }
    pendingLoads_.push_back(std::move(p));
    return op;
}

void Engine::FinishPendingLoads() {
    if (pendingLoads_.empty()) return;
    auto& last = pendingLoads_.back();
    // Headless runs wait for the file, so that equal runs load on equal frames.
    if (!headless && !last->parsed.Ready()) return;
    // Taken out first, since waking the new scene may ask for another load, which then goes into
    // the emptied list. Only the newest request is built; earlier ones are waited for and dropped,
    // and their isDone stays false.
    auto pending = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (size_t i = 0; i + 1 < pending.size(); ++i) pending[i]->parsed.Wait();
    auto& p = *pending.back();
    try {
        auto next = loader_->Build(p.parsed.Get(), p.file, p.op->buildIndex);
        ReplaceScene(std::move(next));
        p.op->isDone = true;
    } catch (const std::exception& e) {
        log.Error(e.what());
    }
}

// The whole tree moves: a child is first traced up to its root. The tree's sequences go with it.
void Engine::DontDestroyOnLoad(Node* node) {
    if (!node || !node->scene() || node->scene() == persistent_.get()) return;
    while (node->parent()) node = node->parent();
    Scene* from = node->scene();
    auto keep = from->TakeRoot(node);
    from->MoveSequencesTo(*persistent_, *node);
    persistent_->AddRoot(keep);
    persistent_->RegisterTree(*node);
    persistent_->QueueStarts(*node);
}

void Engine::RunPhase(void (Scene::*phase)()) {
    if (active_) (active_.get()->*phase)();
    (persistent_.get()->*phase)();
}

void Engine::Tick(float frameSeconds) {
    float dt = std::min(std::max(frameSeconds, 0.0f), clock.maximumDeltaTime);
    clock.frameDeltaTime = dt;
    clock.time += dt;
    ++clock.frameCount;

    ads_->Frame(dt, input, {static_cast<float>(screen.width), static_cast<float>(screen.height)});
    if (onFrameInput) onFrameInput();
    RunPhase(&Scene::RunStarts);
    int steps = 0;
    // The tolerance keeps rounding from putting off a step that is just due. With steps of 0.02
    // and a first frame of 0.05, fixedTime goes 0, 0.02, 0.04 and stops; the 0.01 left counts
    // towards the next frame.
    while (clock.fixedTime + clock.fixedDeltaTime <= clock.time + 1e-9) {
        if (steps == clock.maxStepsPerFrame) {
            clock.fixedTime = clock.time;  // give up the owed time rather than spiral
            break;
        }
        ++steps;
        clock.fixedTime += clock.fixedDeltaTime;
        ++clock.stepCount;
        clock.inFixedStep = true;
        RunPhase(&Scene::RunFixedUpdate);
        if (active_) active_->StepSystems(clock.fixedDeltaTime);
        persistent_->StepSystems(clock.fixedDeltaTime);
        clock.inFixedStep = false;
        if (onFixedStep) onFixedStep();
        RunPhase(&Scene::RunStarts);
    }
    RunPhase(&Scene::RunUpdate);
    if (active_) active_->RunSequences(clock);
    persistent_->RunSequences(clock);
    RunPhase(&Scene::FlushDestroyed);

    FinishPendingLoads();
    if (requestedIndex_ >= 0) {
        // Cleared before the load, so a failed request is not tried again next frame and one made
        // by the waking scene is kept.
        int index = std::exchange(requestedIndex_, -1);
        try {
            LoadScene(index);
        } catch (const std::exception& e) {
            log.Error(e.what());
        }
    }
    input.BeginFrame();
}

}  // namespace engine
