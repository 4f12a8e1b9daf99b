#pragma once
// A scene with a physics world, helpers that build bodies and colliders with
// their fields set before they wake, and a listener that logs contacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

using namespace engine;

// Logs "Enter:<other node>", "Exit:<other node>", "Hit:<other node>" on its node.
struct ContactLog : Component {
    std::vector<std::string>* log = nullptr;
    std::string prefix;
    void Put(const std::string& what) {
        if (log) log->push_back(prefix + what);
    }
    void OnTriggerEnter(Collider& other) override { Put("Enter:" + other.node().name); }
    void OnTriggerExit(Collider& other) override { Put("Exit:" + other.node().name); }
    void OnCollisionEnter(Collision& c) override { Put("Hit:" + c.node().name); }
};

struct PhysicsFixture : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        engine.log.echo = false;
        scene = &engine.NewScene();
    }
    PhysicsWorld& world() { return scene->System<PhysicsWorld>(); }

    // Builds a node while the scene is in building mode, so fields are set
    // before Awake and OnEnable, as the scene loader does.
    template <class Fn>
    Node* Build(const std::string& name, glm::vec3 pos, Fn fill, Node* parent = nullptr) {
        scene->BeginBuild();
        Node* n = scene->CreateNode(name, parent);
        n->SetLocalPosition(pos);
        fill(*n);
        scene->EndBuild();
        return n;
    }
    Node* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false) {
        return Build(name, pos, [&](Node& n) {
            auto* b = n.AddComponent<BoxCollider>();
            b->size = size;
            b->isTrigger = trigger;
        });
    }
    Node* Runner(const std::string& name, glm::vec3 pos, float mass = 1, bool gravity = true) {
        return Build(name, pos, [&](Node& n) {
            auto* rb = n.AddComponent<Rigidbody>();
            rb->mass = mass;
            rb->useGravity = gravity;
            rb->constraints = Constraints::FreezeRotation;
            auto* c = n.AddComponent<CapsuleCollider>();
            c->radius = 0.5f;
            c->height = 2;
            c->friction = 0;
        });
    }
    ContactLog* Listen(Node* n, const std::string& prefix) {
        auto* l = n->AddComponent<ContactLog>();
        l->log = &log;
        l->prefix = prefix;
        return l;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02f);
    }
};

}  // namespace physics_test
