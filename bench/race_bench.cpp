// The proving-ground race played by the autopilot, headless: how many times
// faster than real time it runs and what a frame of it allocates once the
// race has settled; the results after it (the coin flight and the count, one
// stored coin per frame); and the finish line's standings pass per runner.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "app/engine_setup.h"
#include "bench/allocation_counter.h"
#include "engine/app/engine.h"
#include "game/autopilot/autopilot.h"
#include "game/course/distance_meter.h"
#include "game/course/end_flag.h"
#include "game/hud/ui_manager.h"
#include "game/race/game_manager.h"
#include "game/runner/player_script.h"

namespace {

constexpr int kSettleFrames = 120;

void LoadRace(engine::Engine& engine) {
    app::SetUpQuietHeadless(engine);
    engine.LoadSceneFile(VAULTLINE_ASSETS "/scenes/proving_ground.json");
}

void BM_ProvingGroundRace(benchmark::State& state) {
    long long frames = 0, allocs = 0;
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine engine;
        LoadRace(engine);
        game::Autopilot pilot;
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        long long before = gAllocations;
        int f = 0;
        for (; f < 60 * 90 && !game::GameManager::Instance->gameEnded; ++f) {
            if (f == kSettleFrames) before = gAllocations;
            pilot.BeforeFrame(engine);
            engine.Tick(1.0f / 60);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocs += gAllocations - before;
        frames += f - kSettleFrames;
        simulated += f / 60.0;
    }
    state.counters["x real time"] = simulated / wall;
    state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_ProvingGroundRace)->Unit(benchmark::kMillisecond);

// From the finish to the end of the count: the burst, the flight and a
// stored coin per frame (the store in memory, as headless runs keep it).
void BM_Results(benchmark::State& state) {
    long long frames = 0, allocs = 0;
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine engine;
        LoadRace(engine);
        game::Autopilot pilot;
        for (int f = 0; f < 60 * 90 && !game::GameManager::Instance->gameEnded; ++f) {
            pilot.BeforeFrame(engine);
            engine.Tick(1.0f / 60);
        }
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        long long before = gAllocations;
        int f = 0;
        for (; f < 60 * 20 && !game::UIManager::Instance->rewardCounted(); ++f) {
            pilot.BeforeFrame(engine);
            engine.Tick(1.0f / 60);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocs += gAllocations - before;
        frames += f;
    }
    state.counters["us/frame"] = 1e6 * wall / static_cast<double>(frames);
    state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_Results)->Unit(benchmark::kMillisecond);

// The standings pass alone, with as many runners as the argument.
void BM_Standings(benchmark::State& state) {
    engine::Engine engine;
    engine.log.echo = false;
    engine::Scene& scene = engine.NewScene();
    engine::Node* runners = scene.CreateNode("Runners");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Node* r = scene.CreateNode("Runner", runners);
        r->SetPosition({static_cast<float>(i % 8) - 4, 1, static_cast<float>(-i)});
        r->AddComponent<game::DistanceMeter>();
    }
    runners->child(0)->tag = "Player";
    runners->child(0)->AddComponent<game::PlayerScript>();
    auto* flag = scene.CreateNode("Flag")->AddComponent<game::EndFlag>();
    flag->node().SetPosition({0, 1, 200});
    flag->playerParent = engine::Ref<engine::Node>(runners);
    flag->Start();  // the bare runners cannot run a frame of their own
    int frame = 0;
    long long before = gAllocations;
    for (auto _ : state) {
        // Runners overtake one another a little every frame.
        for (int i = 0; i < count; ++i)
            runners->child(i)->Translate({0, 0, 0.01f * static_cast<float>((i + frame) % 7)});
        flag->Update();
        ++frame;
    }
    state.counters["allocs/frame"] = static_cast<double>(gAllocations - before) / frame;
    state.SetItemsProcessed(static_cast<int64_t>(frame) * count);
}
BENCHMARK(BM_Standings)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
