#include "game/runs/run_recorder.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/app/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input_frame.h"
#include "engine/ui/widget.h"
#include "game/common/characters.h"
#include "game/common/saved_progress.h"
#include "game/course/distance_meter.h"
#include "game/race/game_manager.h"
#include "game/runner/player_script.h"
#include "game/runs/best_runs.h"

namespace game {

namespace {
// Two minutes of a player steering at an uneven frame rate, about.
constexpr size_t kStreamReserve = 96 * 1024;
}  // namespace

RunRecorder::RunRecorder(engine::Engine& engine)
    : engine_(engine), previousTime_(engine.clock.time) {
    engine_.onFrameInput = [this] { OnFrameInput(); };
}

RunRecorder::~RunRecorder() {
    engine_.onFrameInput = nullptr;
}

void RunRecorder::OnFrameInput() {
    Record();
    // The clock before the next frame's step: where a replay starts from.
    previousTime_ = engine_.clock.time;
}

void RunRecorder::Record() {
    engine::Scene* scene = engine_.activeScene();
    if (scene != scene_) {
        scene_ = scene;
        recording_ = false;  // a race left before its finish keeps nothing
        if (scene && scene->buildIndex() >= 1 && scene->FindObjectOfType<PlayerScript>(true) &&
            scene->FindObjectOfType<GameManager>(true))
            Begin(*scene);
    }
    if (!recording_) return;
    // The finish came in the frame before: that was the run's last frame.
    if (const GameManager* race = GameManager::Instance.get(); race && race->gameEnded) {
        recording_ = false;
        Finish();
        return;
    }
    if (stream_.frames() >= static_cast<size_t>(kMaxRunFrames)) {
        recording_ = false;  // no race lasts this long: nothing to keep
        return;
    }
    engine::InputFrame frame =
        CaptureFrame(engine_.input, engine_.screen, engine_.clock.frameDeltaTime);
    // The stick the runner will read: the on-screen joystick's value, however
    // it was set (a finger last frame, or the autopilot just now).
    if (const PlayerScript* player = player_.get())
        if (const engine::FloatingJoystick* stick = player->joystick.get())
            frame.stick = stick->Horizontal();
    stream_.Append(frame);
}

void RunRecorder::Begin(engine::Scene& scene) {
    recording_ = true;
    player_ = engine::Ref<PlayerScript>(scene.FindObjectOfType<PlayerScript>(true));
    stream_.Clear();
    stream_.Reserve(kStreamReserve);
    run_ = RunFile{};
    run_.scene = scene.buildIndex();
    run_.level = run_.scene - 1;
    // A seed of the race's own, so the race does not hang on what came before it.
    run_.seed = engine_.random.Bits();
    engine_.random.Seed(run_.seed);
    run_.character = progress::ChoosenModelIndex(engine_.store(), kCharacterCount);
    // The clock as the scene found it when it was made, before this frame's step.
    const engine::Clock& c = engine_.clock;
    run_.clock = {previousTime_, c.fixedTime, c.frameCount - 1, c.stepCount};
}

void RunRecorder::Finish() {
    const GameManager& race = *GameManager::Instance;
    run_.time = static_cast<double>(race.RaceMilliseconds()) / 1000.0;
    const PlayerScript* player = player_.get();
    const DistanceMeter* meter = player ? player->node().GetComponent<DistanceMeter>() : nullptr;
    run_.place = meter ? meter->positionInRace : 0;
    run_.frames = stream_.bytes();
    run_.frameCount = static_cast<long long>(stream_.frames());
    lastRun_ = run_;
    if (!recordFile.empty()) {
        try {
            SaveRunFile(recordFile, run_);
            engine_.log.Info(fmt::format("run: level {} time {:.3f} place {} written to {}",
                                         run_.level, run_.time, run_.place, recordFile));
        } catch (const RunFileError& e) {
            recordFileFailed_ = true;
            engine_.log.Error(e.what());
        }
    }
    KeepBest(run_);
}

void RunRecorder::KeepBest(const RunFile& run) {
    const std::string path = BestRunPath(engine_, run.level);
    if (path.empty()) return;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        try {
            if (LoadRunFile(path).Milliseconds() <= run.Milliseconds()) return;
        } catch (const RunFileError&) {
            // A damaged best run gives way to this one.
        }
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    try {
        SaveRunFile(path, run);
    } catch (const RunFileError& e) {
        engine_.log.Error(e.what());
    }
}

}  // namespace game
