// Frame cost of the renderer on a course-like scene: platforms, obstacles,
// walls and runners made of several parts, with the sun's shadows, particles
// and an interface on top. Needs a display (run it under Xvfb with
// LIBGL_ALWAYS_SOFTWARE=1 for the software-renderer figures). Reports the
// time per frame (the GPU finishes each frame) and the cost per mesh instance.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/allocation_counter.h"
#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/assets/model_assets.h"
#include "engine/assets/model_import.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/platform/gl_window.h"
#include "engine/platform/run_window.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/ui/widget.h"

namespace {

using namespace engine;

// Eight runners wearing the game's skinned characters, running.
void AddCharacters(Engine& engine, Scene& s) {
    const char* files[] = {"amazon", "boxer",    "clown", "hero",
                           "hockey", "repairer", "skier", "tennis"};
    for (int r = 0; r < 8; ++r) {
        Node* root = s.CreateNode("character");
        root->SetLocalPosition(
            {static_cast<float>(r % 4) * 1.6f - 2.4f, 0.1f, 4.0f + static_cast<float>(r / 4) * 3});
        root->SetLocalScale(glm::vec3(0.4f));
        std::string path = std::string("characters/") + files[r] + ".glb";
        std::string error;
        auto model = engine.persistentScene().System<ModelAssets>().Load(path, error);
        if (!model) continue;
        ImportModelNodes(engine, *model, path, *root);
        auto* animator = root->AddComponent<Animator>();
        animator->controller = "animation/runner.json";
        animator->SetBool("CanRun", true);
        animator->SetBool("Grounded", true);
    }
}

void BuildCourse(Engine& engine, Scene& s, int sections, bool shadows, bool characters) {
    s.BeginBuild();
    auto part = [&](Node* parent, glm::vec3 p, glm::vec3 scale, glm::vec4 colour,
                    const char* mesh) {
        Node* n = s.CreateNode("part", parent);
        n->SetLocalPosition(p);
        n->SetLocalScale(scale);
        auto* r = n->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->color = colour;
        return n;
    };
    for (int i = 0; i < sections; ++i) {
        float z = static_cast<float>(i) * 10;
        part(nullptr, {0, -0.5f, z}, {8, 1, 9}, {0.55f, 0.6f, 0.7f, 1}, "box");
        part(nullptr, {static_cast<float>(i % 3 - 1) * 2, 0.5f, z + 3}, {1.5f, 1, 1},
             {0.9f, 0.3f, 0.3f, 1}, "rounded_box");
        part(nullptr, {-5, 2, z}, {0.5f, 4, 8}, {0.3f, 0.7f, 0.4f, 1}, "box");
        part(nullptr, {4.5f, 0.6f, z + 6}, {0.6f, 0.6f, 0.6f}, {0.9f, 0.8f, 0.2f, 1}, "cylinder");
    }
    if (characters) AddCharacters(engine, s);
    // Six runners of six parts each, near the camera.
    for (int r = 0; r < (characters ? 0 : 6); ++r) {
        Node* root = s.CreateNode("runner");
        root->SetLocalPosition(
            {static_cast<float>(r % 3 - 1) * 2, 1, 4.0f + static_cast<float>(r / 3) * 3});
        glm::vec4 c{0.3f + 0.1f * static_cast<float>(r), 0.8f, 0.6f, 1};
        part(root, {0, 0, 0}, {0.7f, 0.45f, 0.5f}, c, "capsule");
        part(root, {0, 0.75f, 0}, {0.45f, 0.45f, 0.45f}, c, "sphere");
        for (float side : {-1.0f, 1.0f}) {
            part(root, {side * 0.4f, 0, 0}, {0.15f, 0.35f, 0.15f}, c, "capsule");
            part(root, {side * 0.15f, -0.7f, 0}, {0.18f, 0.4f, 0.18f}, c, "capsule");
        }
    }
    Node* camera = s.CreateNode("Main Camera");
    camera->SetLocalPosition({0, 4.5f, -2.5f});
    camera->SetLocalEuler({20, 0, 0});
    camera->AddComponent<Camera>();
    Node* sun = s.CreateNode("Light");
    sun->SetLocalEuler({50, -30, 0});
    sun->AddComponent<Light>()->shadows = shadows;
    Node* dust = s.CreateNode("Dust");
    dust->SetLocalPosition({0, 0.2f, 5});
    dust->AddComponent<ParticleSystem>()->rateOverTime = 200;
    Node* canvas = s.CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    Node* label = s.CreateNode("Place", canvas);
    label->SetLocalPosition({0, 450, 0});
    auto* t = label->AddComponent<Text>();
    t->text = "1st  Level 3";
    t->size = {800, 120};
    t->fontSize = 80;
    Node* bar = s.CreateNode("Progress", canvas);
    bar->SetLocalPosition({0, 380, 0});
    bar->AddComponent<Slider>()->size = {900, 30};
    s.EndBuild();
}

void BM_RenderCourse(benchmark::State& state) {
    Engine engine;
    engine.log.echo = false;
    engine.assetRoot = VAULTLINE_ASSETS;
    WindowOptions options;
    options.vsync = false;
    GlWindow window;
    std::string error;
    if (!window.Open(options, error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    render::Renderer renderer(engine);
    if (!renderer.Init(error)) {
        state.SkipWithError(("no renderer: " + error).c_str());
        return;
    }
    engine.headless = false;  // the characters are posed for drawing, as in a window
    BuildCourse(engine, engine.NewScene("bench"), static_cast<int>(state.range(0)),
                state.range(1) != 0, state.range(2) != 0);
    int width = 0, height = 0;
    window.DrawableSize(width, height);
    engine.screen = {width, height};
    // Warm up: the driver compiles its shader variants on first use.
    for (int i = 0; i < 30; ++i) {
        engine.Tick(1.0f / 60);
        renderer.Render(width, height);
        window.Swap();
    }
    glFinish();
    long long renderAllocations = 0;
    for (auto _ : state) {
        engine.Tick(1.0f / 60);
        long long before = gAllocations.load();
        renderer.Render(width, height);
        renderAllocations += gAllocations.load() - before;
        // The swap waits for the frame, as in the game; no glFinish, so
        // work the GL may overlap with the next frame is not serialised.
        window.Swap();
    }
    glFinish();
    state.counters["render_allocs_per_frame"] =
        static_cast<double>(renderAllocations) / static_cast<double>(state.iterations());
    const auto& c = renderer.counts();
    state.counters["instances"] = c.instances;
    state.counters["draws"] = c.drawCalls;
    // Seconds per drawn instance (printed with an SI prefix: u is microseconds).
    state.counters["per_instance"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * c.instances,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}
// Arguments: course sections, sun shadows on or off, runners built of
// primitives (0) or eight skinned characters (1).
BENCHMARK(BM_RenderCourse)
    ->ArgsProduct({{20, 80, 320}, {1, 0}, {0, 1}})
    ->ArgNames({"sections", "shadows", "characters"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
