/*
 * Turns a recorded run into a track of poses once, then moves a tinted copy of the character along
 * it every frame. Start and SetShown both lead to Load, which replays the run and sets model_ only
 * when everything has succeeded; until then Update does nothing. Update advances time_ and Pose
 * applies the track's pose at that time to the model and its animator.
 */
#include "game/runs/ghost_runner.h"

#include <fmt/format.h>

#include <filesystem>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/core/scene.h"
#include "engine/fx/mesh_renderer.h"
#include "game/race/game_manager.h"
#include "game/runs/best_runs.h"
#include "game/runs/run_file.h"
#include "game/settings/game_settings.h"

namespace game {

void GhostRunner::Start() {
    started_ = true;
    // A run asked for by name is loaded even when the saved "Ghost" setting is off.
    const bool named = engine().settings.Has(kGhostFileSetting);
    if (!tried_ && (named || GameSettings::Load(engine().store()).ghost)) Load();
}

void GhostRunner::SetShown(bool shown) {
    if (engine().settings.Has(kGhostFileSetting)) return;  // asked for by name: always shown
    // Before the scene starts, Start decides; afterwards a ghost switched on is loaded now.
    if (shown && started_ && !tried_) Load();
    if (model_) model_->SetActive(shown);
}

void GhostRunner::Load() {
    // Set before anything can fail, so a missing or refused run is not looked for again in this
    // scene.
    tried_ = true;
    // Build index 3 is level 2; index 0 gives -1, which is turned away below.
    const int level = scene().buildIndex() - 1;
    const bool named = engine().settings.Has(kGhostFileSetting);
    const std::string path =
        named ? engine().settings.Get(kGhostFileSetting) : BestRunPath(engine(), level);
    std::error_code ec;
    // A missing best run is ordinary and passes in silence. A missing named file goes on to
    // LoadRunFile, whose error reaches the log.
    if (path.empty() || (!named && !std::filesystem::exists(path, ec))) return;  // no best run yet
    const GameManager* race = scene().FindObjectOfType<GameManager>(true);
    if (level < 0 || !race) return;
    RunFile run;
    try {
        run = LoadRunFile(path);
    } catch (const RunFileError& e) {
        engine().log.Error(fmt::format("ghost: {}", e.what()));
        return;
    }
    if (run.scene != scene().buildIndex()) {
        engine().log.Error(
            fmt::format("ghost: {} is a run of level {}, not of level {}", path, run.level, level));
        return;
    }
    std::string error;
    track_ = TrackOfRun(engine(), run, error);
    if (track_.empty()) {
        engine().log.Error(fmt::format("ghost: {}: {}", path, error));
        return;
    }
    const auto& models = race->availableModels;
    // The character number has to fit this scene's list of models before it is used as an index.
    if (track_.character < 0 || track_.character >= static_cast<int>(models.size())) return;
    engine::Node* copy =
        scene().Instantiate(*models[static_cast<size_t>(track_.character)], &node());
    copy->SetLocalScale(glm::vec3(GameManager::kModelScale));
    std::vector<engine::MeshRenderer*> meshes;
    copy->GetComponentsInChildren<engine::MeshRenderer>(meshes, true);
    for (engine::MeshRenderer* mesh : meshes) {
        engine::Material& m = mesh->material();
        // The tint multiplies the material's own colour: opaque white becomes 0.6, 0.88, 1.0 with
        // alpha 0.4 under the default tint.
        m.color = glm::vec4(glm::vec3(m.color) * glm::vec3(tint), m.color.a * tint.a);
        mesh->castShadows = false;
    }
    model_ = copy;
    animator_ = copy->GetComponent<engine::Animator>();
    engine().log.Info(
        fmt::format("ghost: level {} time {:.3f} from {}", run.level, run.time, path));
    // Puts the copy at its place for time_ now, without waiting for the next Update.
    Pose();
}

void GhostRunner::Update() {
    if (!model_ || !model_->activeInHierarchy()) return;
    // The ghost's clock runs with the race's: from the start, not while paused.
    const GameManager* race = GameManager::Instance.get();
    if (race && race->gameStarted && !race->gamePaused) time_ += engine().clock.frameDeltaTime;
    Pose();
}

void GhostRunner::Pose() {
    const GhostPose p = track_.At(time_);
    model_->SetPosition(p.position);
    model_->SetRotation(p.rotation);
    engine::Animator* a = animator_.get();
    if (!a) return;
    const GameManager* race = GameManager::Instance.get();
    a->speed = race && race->gamePaused ? 0 : p.animationSpeed;
    for (size_t i = 0; i < kGhostFlags.size(); ++i) a->SetBool(kGhostFlags[i], p.flags & (1u << i));
    // The pose holds running counts, not events. A count that went from 2 to 4 between two frames
    // fires the trigger once, and fired_ then catches up to 4.
    for (size_t i = 0; i < kGhostTriggers.size(); ++i)
        if (fired_[i] < p.fired[i]) {
            a->SetTrigger(kGhostTriggers[i]);
            fired_[i] = p.fired[i];
        }
}

}  // namespace game
