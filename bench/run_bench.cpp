// Run files: what recording costs a race (the First Steps level played by the
// autopilot with and without the recorder: times real time, and heap
// allocations a frame once the race has settled), how long a recorded run
// takes to verify, and how long a ghost's track takes to make at a race's
// start (a replay in an engine of its own).
#include <benchmark/benchmark.h>

#include <optional>

#include "app/engine_setup.h"
#include "bench/timed_autopilot_race.h"
#include "engine/app/engine.h"
#include "game/autopilot/autopilot.h"
#include "game/race/game_manager.h"
#include "game/runs/ghost_track.h"
#include "game/runs/run_file.h"
#include "game/runs/run_recorder.h"
#include "game/runs/run_replay.h"

namespace {

constexpr int kScene = 2;

game::RunFile ARun() {
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    game::RunRecorder recorder(engine);
    engine.LoadScene(kScene);
    game::Autopilot pilot;
    for (int f = 0; f < 60 * 300 && !recorder.lastRun(); ++f) {
        pilot.BeforeFrame(engine);
        engine.Tick(1.0f / 60);
    }
    return *recorder.lastRun();
}

void BM_RaceRecorded(benchmark::State& state) {
    const bool recorded = state.range(0) != 0;
    TimedRaces races;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine engine;
        app::SetUpQuietHeadless(engine);
        std::optional<game::RunRecorder> recorder;
        if (recorded) recorder.emplace(engine);
        engine.LoadScene(kScene);
        state.ResumeTiming();
        races.Play(engine, 60 * 300);
    }
    races.Report(state);
}
BENCHMARK(BM_RaceRecorded)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_VerifyRun(benchmark::State& state) {
    const game::RunFile run = ARun();
    const std::string text = game::WriteRunFile(run);
    for (auto _ : state) {
        engine::Engine engine;
        app::SetUpQuietHeadless(engine);
        const game::ReplayOutcome r = game::ReplayRun(engine, game::ParseRunFile(text));
        if (!game::CompareWithClaims(run, r).empty()) state.SkipWithError("did not verify");
    }
    state.counters["file bytes"] = static_cast<double>(text.size());
    state.counters["stream bytes/frame"] =
        static_cast<double>(run.frames.size()) / static_cast<double>(run.frameCount);
}
BENCHMARK(BM_VerifyRun)->Unit(benchmark::kMillisecond);

void BM_GhostTrack(benchmark::State& state) {
    const game::RunFile run = ARun();
    engine::Engine game;
    app::SetUpQuietHeadless(game);
    for (auto _ : state) {
        std::string error;
        const game::GhostTrack track = game::TrackOfRun(game, run, error);
        if (track.empty()) state.SkipWithError("no track");
        benchmark::DoNotOptimize(track.poses.data());
    }
}
BENCHMARK(BM_GhostTrack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
