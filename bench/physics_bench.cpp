// The cost of one physics step on a course-sized scene (500 static boxes,
// 8 capsule runners shifted forward by hand every step, as the game moves
// them, with a few trigger volumes) and of one ray cast like the runners'
// sensing rays. Each step also pays the contact dispatch.
#include <benchmark/benchmark.h>

#include "engine/app/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;

struct Course {
    Engine engine;
    Scene* scene = nullptr;
    std::vector<Node*> runners;

    explicit Course(int boxes = 500, int runnerCount = 8) {
        engine.log.echo = false;
        scene = &engine.NewScene();
        scene->BeginBuild();
        // Platforms along +Z with walls and obstacles beside and on them.
        for (int i = 0; i < boxes; ++i) {
            Node* n = scene->CreateNode("Box" + std::to_string(i));
            int row = i / 5, col = i % 5;
            n->SetLocalPosition({col * 4.0f - 8, col == 2 ? -0.5f : 1.0f, row * 4.0f});
            auto* b = n->AddComponent<BoxCollider>();
            b->size = col == 2 ? glm::vec3(4, 1, 4) : glm::vec3(1, 2, 1);
            b->isTrigger = (i % 25) == 7;
        }
        for (int i = 0; i < runnerCount; ++i) {
            Node* n = scene->CreateNode("Runner" + std::to_string(i));
            n->SetLocalPosition({(i % 4) * 1.2f - 1.8f, 1.0f, (i / 4) * 2.0f});
            auto* rb = n->AddComponent<Rigidbody>();
            rb->constraints = Constraints::FreezeRotation;
            auto* c = n->AddComponent<CapsuleCollider>();
            c->friction = 0;
            runners.push_back(n);
        }
        scene->EndBuild();
        for (int i = 0; i < 10; ++i) Step();  // settle on the floor
    }
    PhysicsWorld* world_ = nullptr;
    PhysicsWorld& world() { return world_ ? *world_ : *(world_ = &scene->System<PhysicsWorld>()); }
    void Step() {
        for (Node* r : runners) r->Translate({0, 0, 0.2f});  // 10 units per second
        world().Step(0.02f);
        world().DispatchContacts();
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    int steps = 0;
    for (auto _ : state) {
        course.Step();
        if (++steps == 1500) {  // keep the runners on the course
            state.PauseTiming();
            for (Node* r : course.runners) r->Translate({0, 0, -300});
            course.world().Step(0.02f);
            state.ResumeTiming();
            steps = 0;
        }
    }
    state.counters["boxes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Course course;
    LayerMask mask;
    RaycastHit hit;
    bool any = false;
    float z = 0;
    for (auto _ : state) {
        // A ground ray from a runner's feet, then a forward wall ray.
        z = z > 380 ? 0 : z + 0.37f;
        any |= course.world().Raycast({0, 0.2f, z}, {0, -1, 0}, 0.35f, mask, &hit);
        benchmark::DoNotOptimize(hit);
    }
    if (!any) state.SkipWithError("the ground ray never hit");
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kNanosecond);

void BM_RaycastAfterShift(benchmark::State& state) {
    Course course;
    LayerMask mask;
    RaycastHit hit;
    Node* runner = course.runners[0];
    float dz = 0.01f;
    for (auto _ : state) {
        runner->Translate({0, 0, dz});  // each ray first writes the shifted body to Bullet
        dz = -dz;
        benchmark::DoNotOptimize(
            course.world().Raycast(runner->position(), {0, 0, 1}, 1.0f, mask, &hit));
    }
}
BENCHMARK(BM_RaycastAfterShift)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
