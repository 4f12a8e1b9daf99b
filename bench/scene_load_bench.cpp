// Loading and waking a scene of about 600 nodes: 40 prefab instances of 11
// nodes each plus 160 plain nodes, every node with a component, half of them
// holding references.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// The component carried by each node of the generated scene. Five of its fields are registered in
// Bench and can be set from JSON; woke is not registered, so only Awake changes it.
struct Part : Component {
    float speed = 1;
    glm::vec3 offset{0};
    std::string label;
    Ref<Node> target;
    Ref<Part> peer;
    int woke = 0;
    void Awake() override { ++woke; }
};

constexpr int kInstances = 40;
constexpr int kPlain = 160;
// 40 × 11 + 160 + 1 = 601. The 11 is the prefab's root plus its ten children, and the last 1 is
// the Manager node, so this has to change along with the JSON built in Assets or the per-item
// rates will be off.
constexpr int kNodes = kInstances * 11 + kPlain + 1;

void Write(const fs::path& p, const std::string& text) {
    // An ofstream does not create missing directories. The temporary stream is closed at the end
    // of its statement, so the text is written out before a loader opens the file.
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// The files, written once into a temporary asset root.
const fs::path& Assets() {
    // The static initialiser runs on the first call only, so later Bench objects reuse the same
    // files. The process id in the path keeps simultaneous runs apart.
    static const fs::path root = [] {
        fs::path r =
            fs::temp_directory_path() / fmt::format("vaultline_scene_bench_{}", ::getpid());
        std::string kids;
        // Each child targets its next sibling, wrapping at the end: P0 points to P1 and P9 back to
        // P0.
        for (int i = 0; i < 10; ++i)
            kids += fmt::format(
                R"({}{{"name": "P{}", "position": [0, {}, 0], "components": [{{"type": "Part", "speed": {}, "target": "./P{}", "peer": "."}}]}})",
                i ? ", " : "", i, i * 0.1, i, (i + 1) % 10);
        Write(
            r / "prefabs/runner.json",
            fmt::format(R"({{"nodes": [{{"name": "Runner", "tag": "Enemy", "layer": "Enemy", )"
                        R"("components": [{{"type": "Part", "label": "root", "target": "./P3"}}], )"
                        R"("children": [{}]}}]}})",
                        kids));
        std::string nodes;
        for (int i = 0; i < kInstances; ++i)
            nodes += fmt::format(
                R"({{"prefab": "prefabs/runner.json", "name": "R{}", "position": [{}, 0, 0], )"
                R"("overrides": {{"P2": {{"Part": {{"speed": 5}}}}}}}}, )",
                i, i);
        // References cross from plain nodes into prefab instances, wrapping at 40: N39 targets
        // R39/P1 and has R0 as peer.
        for (int i = 0; i < kPlain; ++i)
            nodes += fmt::format(
                R"({{"name": "N{}", "position": [0, 0, {}], "rotation": [0, {}, 0], )"
                R"("components": [{{"type": "Part", "offset": [1, 2, 3], "target": "R{}/P1", "peer": "R{}"}}]}}, )",
                i, i, i % 360, i % kInstances, (i + 1) % kInstances);
        // The entries before this one each end in a comma, so this last node closes the array
        // without one.
        nodes += R"({"name": "Manager", "components": [{"type": "Part", "label": "manager"}]})";
        Write(r / "scenes/big.json", fmt::format(R"({{"nodes": [{}]}})", nodes));
        return r;
    }();
    return root;
}

struct Bench {
    Engine engine;
    Bench() {
        engine.log.echo = false;
        engine.assetRoot = Assets().string();
        // The type name and field names must match the keys written in Assets, and they are
        // registered before any benchmark loads the scene.
        engine.registry.Register<Part>("Part")
            .field("speed", &Part::speed)
            .field("offset", &Part::offset)
            .field("label", &Part::label)
            .field("target", &Part::target)
            .field("peer", &Part::peer);
    }
};

void BM_ParseFile(benchmark::State& state) {
    Bench b;
    for (auto _ : state) benchmark::DoNotOptimize(b.engine.loader().ParseFile("scenes/big.json"));
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_ParseFile)->Unit(benchmark::kMillisecond);

// Build only (prefab template cached), from an already parsed file.
void BM_Build(benchmark::State& state) {
    Bench b;
    // Parsed once outside the loop, so file reading and JSON parsing stay out of the timing.
    auto doc = b.engine.loader().ParseFile("scenes/big.json");
    for (auto _ : state)
        benchmark::DoNotOptimize(b.engine.loader().Build(doc, "scenes/big.json", 1));
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);

// Parse, build, replace the previous copy and wake: what a scene change costs.
void BM_LoadAndWake(benchmark::State& state) {
    Bench b;
    for (auto _ : state) benchmark::DoNotOptimize(&b.engine.LoadSceneFile("scenes/big.json", 1));
    state.SetItemsProcessed(state.iterations() * kNodes);
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_LoadAndWake)->Unit(benchmark::kMillisecond);

// The first load of a run: the prefab template is built too.
void BM_LoadAndWakeCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that the engine can be destroyed while timing is paused; a local
        // would be torn down at the end of the loop body, after timing resumes.
        auto b = std::make_unique<Bench>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(&b->engine.LoadSceneFile("scenes/big.json", 1));
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_LoadAndWakeCold)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
