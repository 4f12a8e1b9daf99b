#pragma once
// A race played by the autopilot from its first frame to the finish, timed,
// with the heap allocations of its frames counted once the race has settled:
// what the race benchmarks measure, summed over their iterations.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/allocation_counter.h"
#include "engine/app/engine.h"
#include "game/autopilot/autopilot.h"
#include "game/race/game_manager.h"

struct TimedRaces {
    static constexpr int kSettleFrames = 120;  // frames before allocations count

    long long frames = 0, allocs = 0;
    double simulated = 0, wall = 0;

    // Plays the engine's loaded race at 60 frames a second until it ends or
    // maxFrames have passed; call it with the benchmark's timing running.
    void Play(engine::Engine& engine, int maxFrames) {
        game::Autopilot pilot;
        const auto start = std::chrono::steady_clock::now();
        long long before = gAllocations;
        int f = 0;
        for (; f < maxFrames && !game::GameManager::Instance->gameEnded; ++f) {
            if (f == kSettleFrames) before = gAllocations;
            pilot.BeforeFrame(engine);
            engine.Tick(1.0f / 60);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocs += gAllocations - before;
        frames += f - kSettleFrames;
        simulated += f / 60.0;
    }

    void Report(benchmark::State& state) const {
        state.counters["x real time"] = simulated / wall;
        state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    }
};
