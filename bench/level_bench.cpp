// What an endless level costs before its race starts: drawing the course
// from the level number, laying it out as a scene document, and building and
// waking that scene (with the game's prefabs) as the engine does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"
#include "game/levels/endless_level.h"
#include "game/levels/level_description.h"
#include "game/levels/race_scene.h"
#include "game/levels/theme_assets.h"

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

// A course of N hurdles, laid out and loaded: both should grow with N, not
// N squared (the fitted complexity is printed as BigO).
std::string HurdleCourse(int64_t hurdles) {
    std::string text = "theme forest\ntime 60 600\nrivals 2\nstart 16\ncheckpoint\n";
    for (int64_t i = 0; i < hurdles; ++i) text += "run 4\nhurdle\n";
    return text + "finish 30\n";
}

void BM_LayOutLongCourse(benchmark::State& state) {
    const game::LevelDescription level =
        game::ParseLevelDescription(HurdleCourse(state.range(0)), "long.level");
    game::ThemeAssets assets(VAULTLINE_ASSETS);
    for (auto _ : state) benchmark::DoNotOptimize(game::BuildRaceScene(level, assets));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayOutLongCourse)
    ->RangeMultiplier(2)
    ->Range(2500, 20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_LoadLongCourse(benchmark::State& state) {
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    game::ThemeAssets assets(VAULTLINE_ASSETS);
    const std::string file =
        (std::filesystem::temp_directory_path() / "vaultline_long.json").string();
    std::ofstream(file) << game::BuildRaceScene(
        game::ParseLevelDescription(HurdleCourse(state.range(0)), "long.level"), assets);
    for (auto _ : state) {
        engine.LoadSceneFile(file);
        engine.Tick(1.0f / 60);  // the scene's start
    }
    std::filesystem::remove(file);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadLongCourse)
    ->RangeMultiplier(2)
    ->Range(2500, 20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
