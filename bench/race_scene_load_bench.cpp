// What pressing PLAY costs before the race can be drawn: from the menu, the
// frame that replaces it with a race scene of the build list and the frame
// after it (where the race's Starts run and its runners get their models),
// for every race scene. Reported per scene change: the mean and the slowest.
// The drawing side of that first frame is in the windowed run's --stats line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/engine_setup.h"
#include "engine/app/engine.h"

namespace {

void BM_RaceScenesFromMenu(benchmark::State& state) {
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    const int scenes = static_cast<int>(engine.buildList.size());
    double total = 0, slowest = 0;
    int changes = 0;
    for (auto _ : state) {
        for (int i = 1; i < scenes; ++i) {
            state.PauseTiming();
            engine.LoadScene(0);
            engine.Tick(1.0f / 60);
            state.ResumeTiming();
            auto start = std::chrono::steady_clock::now();
            engine.RequestScene(i);
            engine.Tick(1.0f / 60);  // the menu's last frame: the race replaces it at its end
            engine.Tick(1.0f / 60);  // the race's first frame: its Starts
            double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total += s;
            slowest = std::max(slowest, s);
            ++changes;
        }
    }
    state.counters["race scenes"] = scenes - 1;
    state.counters["mean ms"] = changes ? 1000 * total / changes : 0;
    state.counters["slowest ms"] = 1000 * slowest;
}
BENCHMARK(BM_RaceScenesFromMenu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
