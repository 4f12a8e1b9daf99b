/*
 * Gives the scene loader tests three component types with registered fields and an engine to load
 * them with. SetUp registers the fields under the names the JSON files use, then resets the static
 * counters, because statics outlive both a scene and a test. Probe counts its wakes and has fields
 * for plain values and for references, single and in a list, while Single records the order in
 * which scenes wake and go.
 */
#pragma once
// Small component types and an engine whose asset root is the fixtures folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"

namespace loader_test {

using namespace engine;

struct Body : Component {
    float mass = 1;
};

struct Probe : Component {
    float speed = 1;
    int count = 3;
    std::string label = "default";
    Ref<Node> target;
    Ref<Body> body;
    std::vector<Ref<Node>> targets;
    Ref<Node> tmpl;
    int awoken = 0;
    void Awake() override {
        ++awoken;
        ++wakes;
    }
    static inline int wakes = 0;  // every Probe that ever woke, across scenes
};

// A per-scene singleton that records when it wakes and goes.
struct Single : Component {
    std::string id;
    static inline Ref<Single> instance;
    static inline std::vector<std::string> events;
    void Awake() override {
        // The note is added while an earlier Single is still referenced. A test that compares the
        // events exactly therefore also fails when a new scene wakes before the old one is gone.
        events.push_back("awake " + id + (instance ? " (instance still alive)" : ""));
        if (!instance) instance = Ref<Single>(this);
    }
    void OnDestroy() override { events.push_back("destroy " + id); }
};

struct LoaderFixture : ::testing::Test {
    Engine engine;
    void SetUp() override {
        engine.log.echo = false;
        engine.assetRoot = VAULTLINE_FIXTURES;
        engine.registry.Register<Body>("Body").field("mass", &Body::mass);
        engine.registry.Register<Probe>("Probe")
            .field("speed", &Probe::speed)
            .field("count", &Probe::count)
            .field("label", &Probe::label)
            .field("target", &Probe::target)
            .field("body", &Probe::body)
            .field("targets", &Probe::targets)
            .field("tmpl", &Probe::tmpl);
        engine.registry.Register<Single>("Single").field("id", &Single::id);
        Probe::wakes = 0;
        Single::instance = nullptr;
        Single::events.clear();
    }
    SceneLoader& loader() { return engine.loader(); }
};

}  // namespace loader_test
