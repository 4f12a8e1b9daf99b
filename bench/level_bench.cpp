// What an endless level costs before its race starts: drawing the course
// from the level number, laying it out as a scene document, and building and
// waking that scene (with the game's prefabs) as the engine does.
#include <benchmark/benchmark.h>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"
#include "game/levels/endless_level.h"
#include "game/levels/race_scene.h"

namespace {

constexpr int kFirstEndless = 14;
constexpr int kCapped = kFirstEndless + game::kEndlessRampLevels;  // the longest courses

void BM_DrawEndlessLevel(benchmark::State& state) {
    int n = kCapped;
    for (auto _ : state) benchmark::DoNotOptimize(game::EndlessLevel(n++, kFirstEndless));
}
BENCHMARK(BM_DrawEndlessLevel);

void BM_LayOutRaceScene(benchmark::State& state) {
    const game::LevelDescription level = game::EndlessLevel(kCapped, kFirstEndless);
    game::ThemeAssets assets(VAULTLINE_ASSETS);
    for (auto _ : state) benchmark::DoNotOptimize(game::BuildRaceScene(level, assets));
    state.counters["nodes"] =
        static_cast<double>(game::BuildRaceScene(level, assets)["nodes"].size());
}
BENCHMARK(BM_LayOutRaceScene);

// The whole load of an endless level, as the menu's play control does it.
void BM_LoadEndlessLevel(benchmark::State& state) {
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    const int index = static_cast<int>(engine.buildList.size()) + game::kEndlessRampLevels;
    for (auto _ : state) {
        engine.LoadScene(index);
        engine.Tick(1.0f / 60);  // the scene's start
    }
}
BENCHMARK(BM_LoadEndlessLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
