// The proving-ground race played by the autopilot, headless: how many times
// faster than real time it runs and what a frame of it allocates once the
// race has settled; the results after it (the coin flight and the count, one
// stored coin per frame); the same race with many more rivals, to show that
// the cost grows with the runners and no faster; and the finish line's
// standings pass per runner.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "app/engine_setup.h"
#include "bench/timed_autopilot_race.h"
#include "engine/app/engine.h"
#include "game/autopilot/autopilot.h"
#include "game/course/distance_meter.h"
#include "game/course/end_flag.h"
#include "game/hud/ui_manager.h"
#include "game/race/game_manager.h"
#include "game/rivals/enemy.h"
#include "game/runner/player_script.h"

namespace {

void LoadRace(engine::Engine& engine) {
    app::SetUpQuietHeadless(engine);
    engine.LoadSceneFile(VAULTLINE_ASSETS "/scenes/proving_ground.json");
}

void BM_ProvingGroundRace(benchmark::State& state) {
    TimedRaces races;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine engine;
        LoadRace(engine);
        state.ResumeTiming();
        races.Play(engine, 60 * 90);
    }
    races.Report(state);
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

// Rivals copied from the scene's own seven, in rows of seven 2.5 units apart
// behind the start, on a run-up as wide as the start platform, so that all of
// them run the whole course.
void AddRivals(engine::Engine& engine, int total) {
    constexpr float kRowGap = 2.5f;
    engine::Scene& scene = *engine.activeScene();
    engine::Node* runners = scene.Find("Runners");
    engine::Node* start = scene.Find("Course/StartPlatform");
    std::vector<engine::Node*> originals;
    for (const auto& child : runners->children())
        if (child->GetComponent<game::Enemy>()) originals.push_back(child.get());
    const int perRow = static_cast<int>(originals.size());
    const int extra = total - perRow;
    if (extra <= 0) return;
    const int rows = (extra + perRow - 1) / perRow;
    const float back = start->position().z - start->lossyScale().z / 2;  // the platform's rear edge
    const float depth = kRowGap * static_cast<float>(rows) + 2;
    engine::Node* runUp = scene.Instantiate(*start, start->parent());
    runUp->name = "RunUp";
    runUp->SetLocalScale({start->localScale().x, start->localScale().y, depth});
    runUp->SetPosition({start->position().x, start->position().y, back - depth / 2});
    for (int i = 0; i < extra; ++i) {
        const engine::Node& from = *originals[static_cast<size_t>(i % perRow)];
        engine::Node* copy = scene.Instantiate(from, runners);
        const float row = static_cast<float>(1 + i / perRow);
        copy->SetLocalPosition(from.localPosition() - glm::vec3(0, 0, kRowGap * row));
    }
}

// A fixed stretch of the race (the start and the first obstacles) with as many
// rivals as the argument: simulated seconds per wall second, and the wall time
// each runner costs per simulated second, which stays flat when the cost is
// linear in the runners.
void BM_RaceWithRivals(benchmark::State& state) {
    const int rivals = static_cast<int>(state.range(0));
    constexpr int kFrames = 60 * 10;
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine engine;
        LoadRace(engine);
        AddRivals(engine, rivals);
        game::Autopilot pilot;
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) {
            pilot.BeforeFrame(engine);
            engine.Tick(1.0f / 60);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += kFrames / 60.0;
    }
    state.counters["x real time"] = simulated / wall;
    state.counters["us per runner per sim s"] = 1e6 * wall / simulated / (rivals + 1);
}
BENCHMARK(BM_RaceWithRivals)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kMillisecond);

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
