// Record, then verify: a race the autopilot plays is recorded, written to a
// run file and replayed headless in a fresh engine, which finishes at the
// time and place the run claims: at a steady frame rate, at an uneven one
// (the replay takes the recorded steps, not its own) and with a long pause in
// it. A run that claims another time, or whose stream was cut or grown, does
// not verify.
#include "game/runs/run_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "engine/input/input_stream.h"
#include "game/autopilot/autopilot.h"
#include "game/race/game_manager.h"
#include "game/runs/run_file.h"
#include "game/runs/run_recorder.h"

namespace game {
namespace {

constexpr int kScene = 2;  // the first race after the tutorial

// Keys a player presses on top of the autopilot: Escape in the frames listed.
using Escapes = std::vector<int>;

// The autopilot plays the race at `scene` to the finish, each frame `step(frame)` long.
void PlayToFinish(engine::Engine& engine, const RunRecorder& recorder,
                  const std::function<float(int)>& step, const Escapes& escapes = {}) {
    engine.LoadScene(kScene);
    Autopilot pilot;
    for (int frame = 0; frame < 60 * 400 && !recorder.lastRun(); ++frame) {
        pilot.BeforeFrame(engine);
        const bool escape = std::find(escapes.begin(), escapes.end(), frame) != escapes.end();
        if (escape) engine.input.PressKey(engine::Key::Escape);
        engine.Tick(step(frame));
        if (escape) engine.input.ReleaseKey(engine::Key::Escape);
    }
    EXPECT_TRUE(recorder.lastRun()) << "the race never finished";
}

RunFile RecordRace(const std::function<float(int)>& step, uint64_t seed = 7,
                   const Escapes& escapes = {}) {
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    engine.Seed(seed);
    RunRecorder recorder(engine);
    PlayToFinish(engine, recorder, step, escapes);
    return recorder.lastRun().value_or(RunFile{});
}

ReplayOutcome Replay(const RunFile& run) {
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    engine.Seed(99);  // the run's own seed must win over the engine's
    return ReplayRun(engine, ParseRunFile(WriteRunFile(run)));
}

struct FrameRate {
    const char* name;
    std::function<float(int)> step;
    Escapes escapes = {};
};

class RecordThenVerify : public ::testing::TestWithParam<FrameRate> {};

TEST_P(RecordThenVerify, TheReplayFinishesAsTheRunClaims) {
    const RunFile run = RecordRace(GetParam().step, 7, GetParam().escapes);
    ASSERT_GT(run.frameCount, 0);
    EXPECT_EQ(run.scene, kScene);
    EXPECT_EQ(run.level, kScene - 1);
    EXPECT_GT(run.time, 10);
    if (!GetParam().escapes.empty()) {
        EXPECT_LT(run.time + 70, run.frameCount / 60.0) << "the pause is not in the race's time";
    }
    const ReplayOutcome replay = Replay(run);
    EXPECT_EQ(CompareWithClaims(run, replay), "");
    EXPECT_TRUE(replay.finished);
    EXPECT_EQ(replay.milliseconds, run.Milliseconds());
    EXPECT_EQ(replay.place, run.place);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, RecordThenVerify,
    ::testing::Values(
        FrameRate{"Steady60", [](int) { return 1.0f / 60; }},
        // A window's frames: uneven, with a stall now and then.
        FrameRate{"Uneven",
                  [](int f) { return f % 97 == 0 ? 0.15f : 1.0f / (35.0f + (f * 7919 % 90)); }},
        // Paused for 80 s 10 s in: the race's time leaves
        // the pause out, and its replay still finishes.
        FrameRate{"PausedLongerThanTheGrace", [](int) { return 1.0f / 60; }, {600, 600 + 80 * 60}}),
    [](const auto& p) { return std::string(p.param.name); });

// A run file that cannot be written is said, and the race plays on to its
// finish (the command line turns it into a failed run).
TEST(RunRecording, AnUnwritableRunFileIsAFailureNotALostRun) {
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    RunRecorder recorder(engine);
    recorder.recordFile = ::testing::TempDir() + "/no_such_folder/run.json";
    PlayToFinish(engine, recorder, [](int) { return 1.0f / 60; });
    EXPECT_TRUE(recorder.lastRun());
    EXPECT_TRUE(recorder.recordFileFailed());
}

TEST(RunVerification, ATamperedRunDoesNotVerify) {
    const RunFile run = RecordRace([](int) { return 1.0f / 60; }, 3);

    RunFile faster = run;
    faster.time -= 1.5;
    EXPECT_NE(CompareWithClaims(faster, Replay(faster)).find("time"), std::string::npos);

    RunFile better = run;
    better.place = run.place == 1 ? 2 : 1;
    EXPECT_NE(CompareWithClaims(better, Replay(better)).find("place"), std::string::npos);

    RunFile cut = run;
    cut.frames.resize(cut.frames.size() / 2);
    EXPECT_FALSE(Replay(cut).ok());

    // A stream that never starts the race, longer than any race: the replay gives up.
    RunFile idle = run;
    engine::InputStreamWriter waiting;
    engine::InputFrame f;
    f.dt = 0.1f;
    f.screenWidth = 1280;
    f.screenHeight = 720;
    for (int i = 0; i < 40000; ++i) waiting.Append(f);
    idle.frames = waiting.bytes();
    idle.frameCount = 40000;
    EXPECT_NE(Replay(idle).error.find("has not finished"), std::string::npos);

    RunFile grown = run;
    grown.frames.append(std::string(30, '\0'));  // thirty more steady frames
    grown.frameCount += 30;
    const ReplayOutcome g = Replay(grown);
    EXPECT_NE(g.error.find("finishes at frame"), std::string::npos) << g.error;
}

}  // namespace
}  // namespace game
