// Per-frame cost of the headless platform kinds: particle emitters, animators
// playing clips, and widget layout with pointer routing. Each benchmark also
// counts the heap allocations made while its frames run (allocs/frame), which
// should stay at 0 once the scene has settled.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

#include "bench/allocation_counter.h"
#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/fx/particle_system.h"
#include "engine/render/particle_clearance.h"
#include "engine/ui/widget.h"

namespace {

using namespace engine;

void Frames(benchmark::State& state, Engine& engine, double items) {
    for (int i = 0; i < 120; ++i) engine.Tick(1.0f / 60);  // settle: reserves, first loads
    long long before = gAllocations;
    long long frames = 0;
    for (auto _ : state) {
        engine.Tick(1.0f / 60);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations - before) / static_cast<double>(frames);
    state.SetItemsProcessed(static_cast<int64_t>(frames * items));
}

// 20 looping emitters of up to 500 particles each, with gravity.
void BM_Particles(benchmark::State& state) {
    Engine engine;
    engine.log.echo = false;
    Scene& s = engine.NewScene();
    int live = 0;
    std::vector<ParticleSystem*> all;
    for (int i = 0; i < 20; ++i) {
        auto* ps = s.CreateNode(fmt::format("Emitter {}", i))->AddComponent<ParticleSystem>();
        ps->main.maxParticles = 500;
        ps->main.startLifetime = 2;
        ps->main.gravityModifier = 1;
        ps->rateOverTime = 400;
        ps->bursts = {{0, 50}};
        ps->Play();
        all.push_back(ps);
    }
    Frames(state, engine, 0);
    for (auto* ps : all) live += ps->particleCount();
    state.counters["particles"] = live;
    state.SetItemsProcessed(state.iterations() * live);
}
BENCHMARK(BM_Particles);

// 50 runners' animators, each on a looping clip moving four limbs.
void BM_Animators(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "vaultline_anim_bench";
    fs::create_directories(root);
    std::string curves;
    for (int l = 0; l < 4; ++l)
        curves += fmt::format(R"({}{{"path": "Limb {}", "property": "localEulerAngles",
                                  "keys": [{{"t": 0, "v": [0, 0, 0]}}, {{"t": 0.5, "v": [40, 0, 0]}}, {{"t": 1, "v": [0, 0, 0]}}]}})",
                              l ? "," : "", l);
    std::ofstream(root / "run.json")
        << R"({"states": [{"name": "Run", "clip": {"length": 1, "loop": true, "curves": [)"
        << curves << "]}}]}";
    Engine engine;
    engine.log.echo = false;
    engine.assetRoot = root.string();
    Scene& s = engine.NewScene();
    for (int i = 0; i < 50; ++i) {
        Node* n = s.CreateNode(fmt::format("Runner {}", i));
        for (int l = 0; l < 4; ++l) s.CreateNode(fmt::format("Limb {}", l), n);
        n->AddComponent<Animator>()->SetController("run.json");
    }
    Frames(state, engine, 50);
    fs::remove_all(root);
}
BENCHMARK(BM_Animators);

// A HUD of 120 widgets three levels deep and a finger dragging a joystick;
// every widget's rectangle is asked for once per frame, as a renderer would.
struct LayoutReader : Component {
    std::vector<Widget*> widgets;
    float sum = 0;
    void Update() override {
        for (auto* w : widgets) sum += w->ScreenRect().min.x;
    }
};

void BM_InterfaceLayout(benchmark::State& state) {
    Engine engine;
    engine.log.echo = false;
    Scene& s = engine.NewScene();
    Node* canvas = s.CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    auto* reader = canvas->AddComponent<LayoutReader>();
    auto* stick = s.CreateNode("Joystick", canvas)->AddComponent<FloatingJoystick>();
    stick->anchorMin = {0, 0};
    stick->anchorMax = {1, 0.5f};
    for (int p = 0; p < 10; ++p) {
        Node* panel = s.CreateNode("Panel", canvas);
        reader->widgets.push_back(panel->AddComponent<Image>());
        for (int c = 0; c < 11; ++c) {
            Node* item = s.CreateNode("Item", panel);
            reader->widgets.push_back(item->AddComponent<Text>());
        }
    }
    engine.input.PressPointer(0, {300, 100});
    engine.Tick(1.0f / 60);
    float x = 300;
    for (int i = 0; i < 120; ++i) engine.Tick(1.0f / 60);
    long long before = gAllocations;
    long long frames = 0;
    for (auto _ : state) {
        x = x > 500 ? 300 : x + 1;
        engine.input.MovePointer(0, {x, 100});
        engine.Tick(1.0f / 60);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations - before) / static_cast<double>(frames);
    state.SetItemsProcessed(frames * static_cast<int64_t>(reader->widgets.size()));
    benchmark::DoNotOptimize(reader->sum);
}
BENCHMARK(BM_InterfaceLayout);

// What thinning the particles round the player's runner adds to the effects
// pass: one clearance test a particle, over 4096 particles spread round it.
void BM_ParticleClearance(benchmark::State& state) {
    render::ParticleClearance clearance;
    clearance.Begin({0, 4.5f, -6.5f}, {0, 0, 0});
    std::vector<glm::vec3> particles;
    for (int i = 0; i < 4096; ++i)
        particles.emplace_back(static_cast<float>(i % 16) * 0.25f - 2,
                               static_cast<float>(i / 16 % 16) * 0.2f - 1,
                               static_cast<float>(i / 256) * 0.5f - 4);
    for (auto _ : state) {
        float kept = 0;
        for (const glm::vec3& p : particles) kept += clearance.At(p).alpha;
        benchmark::DoNotOptimize(kept);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(particles.size()));
}
BENCHMARK(BM_ParticleClearance);

}  // namespace

BENCHMARK_MAIN();
