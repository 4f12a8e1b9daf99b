// The cost of one committed set of the saved progress (the results count gold
// one coin per frame, so this is paid once a frame while they run), and of a read.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/app/log.h"
#include "engine/store/store.h"

namespace {

std::string BenchFile() {
    auto dir = std::filesystem::temp_directory_path() / "vaultline_store_bench";
    std::filesystem::remove_all(dir);
    return (dir / "progress.db").string();
}

void BM_SetIntOnDisk(benchmark::State& state) {
    engine::Log log;
    auto store = engine::Store::Open(BenchFile(), log);
    int gold = 0;
    for (auto _ : state) store->SetInt("Gold", ++gold);
}
BENCHMARK(BM_SetIntOnDisk)->Unit(benchmark::kMicrosecond);

void BM_SetIntInMemory(benchmark::State& state) {
    engine::Log log;
    auto store = engine::Store::Open(":memory:", log);
    int gold = 0;
    for (auto _ : state) store->SetInt("Gold", ++gold);
}
BENCHMARK(BM_SetIntInMemory)->Unit(benchmark::kMicrosecond);

void BM_GetStringOnDisk(benchmark::State& state) {
    engine::Log log;
    auto store = engine::Store::Open(BenchFile(), log);
    store->SetString("Repairer", "True");
    for (auto _ : state) benchmark::DoNotOptimize(store->GetString("Repairer"));
}
BENCHMARK(BM_GetStringOnDisk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
