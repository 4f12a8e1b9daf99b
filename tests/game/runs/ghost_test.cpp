// The ghost: its track is the recorded runner's way, step for step; in a race
// it is a see-through model under its own node, with no body, collider or
// meter, outside the standings, that waits at the start until the race starts
// and then runs the run's course; a run of another level or a damaged file
// gives a log line and no ghost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "engine/core/scene.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/store/store.h"
#include "game/autopilot/autopilot.h"
#include "game/course/distance_meter.h"
#include "game/course/end_flag.h"
#include "game/hud/ui_manager.h"
#include "game/race/game_manager.h"
#include "game/runner/player_script.h"
#include "game/runs/ghost_runner.h"
#include "game/runs/ghost_track.h"
#include "game/runs/run_file.h"
#include "game/runs/run_recorder.h"
#include "game/settings/settings_menu.h"

namespace game {
namespace {

constexpr int kScene = 2;

struct Recorded {
    RunFile run;
    std::vector<glm::vec3> modelPositions;  // after every step, as the race ran
};

Recorded RecordRace() {
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    RunRecorder recorder(engine);
    engine.LoadScene(kScene);
    Recorded r;
    engine.onFixedStep = [&] {
        if (recorder.recording())
            r.modelPositions.push_back(GameManager::Instance->player->playerBody->position());
    };
    Autopilot pilot;
    for (int f = 0; f < 60 * 300 && !recorder.lastRun(); ++f) {
        pilot.BeforeFrame(engine);
        engine.Tick(1.0f / 60);
    }
    engine.onFixedStep = nullptr;
    r.run = recorder.lastRun().value();
    return r;
}

const Recorded& ARace() {
    static const Recorded race = RecordRace();
    return race;
}

std::string Saved(const RunFile& run, const char* name) {
    const auto path = std::filesystem::temp_directory_path() / name;
    SaveRunFile(path.string(), run);
    return path.string();
}

TEST(GhostTrack, FollowsTheRecordedRunnerStepForStep) {
    const Recorded& race = ARace();  // before the game's own race: one race at a time
    engine::Engine game;
    app::SetUpQuietHeadless(game);
    game.LoadScene(kScene);  // the race the ghost is for, with its own managers
    const GameManager* mine = GameManager::Instance.get();
    std::string error;
    const GhostTrack track = TrackOfRun(game, race.run, error);
    ASSERT_FALSE(track.empty()) << error;
    const std::vector<glm::vec3>& seen = race.modelPositions;
    ASSERT_EQ(track.poses.size(), seen.size());
    for (size_t i = 0; i < seen.size(); ++i)
        ASSERT_EQ(track.poses[i].position, seen[i]) << "step " << i;
    // Timed from the start: the last pose is the finish.
    EXPECT_NEAR(track.poses.back().time, race.run.time, 0.03);
    EXPECT_LT(track.poses.front().time, 0) << "the steps before the start come first";
    EXPECT_EQ(GameManager::Instance.get(), mine) << "the game's managers are back as they were";
}

struct GhostRace : ::testing::Test {
    engine::Engine engine;
    void SetUp() override { app::SetUpQuietHeadless(engine); }
    GhostRunner& Ghost() { return *engine.activeScene()->FindObjectOfType<GhostRunner>(true); }
    void Race(const std::string& ghostFile, int frames) {
        ARace();  // recorded before this race starts
        engine.settings.Set(GhostRunner::kGhostFileSetting, ghostFile);
        engine.LoadScene(kScene);
        Autopilot pilot;
        for (int f = 0; f < frames; ++f) {
            pilot.BeforeFrame(engine);
            engine.Tick(1.0f / 60);
        }
    }
};

TEST_F(GhostRace, RunsBesideTheRaceTouchingNothing) {
    Race(Saved(ARace().run, "vaultline_ghost_run.json"), 20);
    GhostRunner& ghost = Ghost();
    engine::Node* model = ghost.model();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(engine.log.Contains("ghost: level 1 time"));
    // A model and nothing else: no collider, no body, no meter; not a runner.
    std::vector<engine::Collider*> colliders;
    ghost.node().GetComponentsInChildren<engine::Collider>(colliders, true);
    EXPECT_TRUE(colliders.empty());
    EXPECT_EQ(ghost.node().GetComponentInChildren<DistanceMeter>(true), nullptr);
    EXPECT_EQ(ghost.node().GetComponentInChildren<PlayerScript>(true), nullptr);
    const auto* flag = engine.activeScene()->FindObjectOfType<EndFlag>(true);
    for (const auto& meter : flag->distanceFromtheEnd)
        EXPECT_FALSE(meter->node().Path().starts_with("Ghost"));
    // See-through, and it casts no shadow.
    std::vector<engine::MeshRenderer*> meshes;
    model->GetComponentsInChildren<engine::MeshRenderer>(meshes, true);
    ASSERT_FALSE(meshes.empty());
    for (auto* m : meshes) {
        EXPECT_LT(m->sharedMaterial().color.a, 0.5f);
        EXPECT_FALSE(m->castShadows);
    }

    // Before the start it waits at the start; from the start on it runs the run's way.
    ASSERT_FALSE(GameManager::Instance->gameStarted);
    const glm::vec3 waiting = model->position();
    EXPECT_EQ(waiting, ghost.track().At(0).position);
    Autopilot pilot;
    for (int f = 0; f < 60 * 10; ++f) {
        pilot.BeforeFrame(engine);
        engine.Tick(1.0f / 60);
    }
    ASSERT_TRUE(GameManager::Instance->gameStarted);
    EXPECT_GT(ghost.ghostTime(), 5);
    EXPECT_EQ(model->position(), ghost.track().At(ghost.ghostTime()).position);
    EXPECT_GT(model->position().z, waiting.z + 30) << "it runs";
}

TEST_F(GhostRace, ARunOfAnotherLevelOrADamagedFileShowsNoGhost) {
    RunFile other = ARace().run;
    other.scene = 5;
    other.level = 4;
    Race(Saved(other, "vaultline_other_level_run.json"), 3);
    EXPECT_EQ(Ghost().model(), nullptr);
    EXPECT_TRUE(engine.log.Contains("is a run of level 4, not of level 1"));

    RunFile cut = ARace().run;
    cut.frames.resize(cut.frames.size() / 3);
    engine.log.Clear();
    Race(Saved(cut, "vaultline_cut_run.json"), 3);
    EXPECT_EQ(Ghost().model(), nullptr);
    EXPECT_TRUE(engine.log.Contains("ghost: "));

    const auto garbage = std::filesystem::temp_directory_path() / "vaultline_garbage_run.json";
    std::ofstream(garbage) << "{\"level\": ";
    engine.log.Clear();
    Race(garbage.string(), 3);
    EXPECT_EQ(Ghost().model(), nullptr);
    EXPECT_TRUE(engine.log.Contains("not JSON"));
}

// Without --ghost the level's best run, kept beside the progress file, races
// while the setting is on; switched off in the race, the ghost goes at once.
TEST(GhostSetting, TheBestRunRacesWhileItIsOn) {
    ARace();
    const auto folder = std::filesystem::temp_directory_path() / "vaultline_ghost_setting";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "runs");
    SaveRunFile((folder / "runs" / "level_1.json").string(), ARace().run);
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    engine.SetStore(engine::Store::Open((folder / "progress.db").string(), engine.log));
    engine.LoadScene(kScene);
    engine.Tick(1.0f / 60);
    GhostRunner& ghost = *engine.activeScene()->FindObjectOfType<GhostRunner>(true);
    ASSERT_NE(ghost.model(), nullptr) << "the best run races as a ghost";
    SettingsMenu& settings = *engine.activeScene()->FindObjectOfType<SettingsMenu>(true);
    settings.ToggleGhost();
    EXPECT_FALSE(ghost.model()->activeSelf());
    settings.ToggleGhost();
    EXPECT_TRUE(ghost.model()->activeSelf());

    settings.ToggleGhost();  // off, and so it stays in the next race
    engine.LoadScene(kScene);
    engine.Tick(1.0f / 60);
    EXPECT_EQ(engine.activeScene()->FindObjectOfType<GhostRunner>(true)->model(), nullptr);
    engine.SetStore(engine::Store::Open(":memory:", engine.log));
    std::filesystem::remove_all(folder);
}

// Each save races its own best runs: a fresh save beside the default one
// finds none of the default's, and keeps the run it finishes in a folder of
// its own, leaving the default's best alone.
TEST(BestRuns, EachSaveKeepsAndRacesOnlyItsOwn) {
    const RunFile& theirs = ARace().run;
    const auto folder = std::filesystem::temp_directory_path() / "vaultline_best_runs";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "runs");
    const auto defaultBest = folder / "runs" / "level_1.json";
    SaveRunFile(defaultBest.string(), theirs);
    const auto defaultBytes = std::filesystem::file_size(defaultBest);

    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    engine.SetStore(engine::Store::Open((folder / "st.db").string(), engine.log));
    RunRecorder recorder(engine);
    engine.LoadScene(kScene);
    Autopilot pilot;
    for (int f = 0; f < 60 * 300 && !recorder.lastRun(); ++f) {
        if (f == 1) {
            ASSERT_EQ(engine.activeScene()->FindObjectOfType<GhostRunner>(true)->model(), nullptr)
                << "another save's best run raced";
        }
        pilot.BeforeFrame(engine);
        engine.Tick(1.0f / 60);
    }
    ASSERT_TRUE(recorder.lastRun());
    const auto own = folder / "st.db.runs" / "level_1.json";
    ASSERT_TRUE(std::filesystem::exists(own)) << "the run is kept beside its own save";
    EXPECT_EQ(LoadRunFile(own.string()).Milliseconds(), recorder.lastRun()->Milliseconds());
    EXPECT_EQ(std::filesystem::file_size(defaultBest), defaultBytes);
    engine.SetStore(engine::Store::Open(":memory:", engine.log));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
