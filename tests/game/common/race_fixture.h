#pragma once
// A small race scene built in code: boxes for ground and walls, runners with
// the body the prefabs give them, and a race manager when a test needs one.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/game_types.h"
#include "game/race/game_manager.h"
#include "game/rivals/enemy.h"
#include "game/runner/player_script.h"

namespace game::test {

class RaceFixture : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;  // one frame is one physics step
    static constexpr float kHalfHeight = 0.9f;

    engine::Engine engine;
    engine::Scene* scene = nullptr;

    void SetUp() override {
        engine.log.echo = false;
        RegisterGameTypes(engine.registry);
        scene = &engine.NewScene("Race", 2);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kStep);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }

    engine::Node* Box(const char* name, glm::vec3 center, glm::vec3 size, const char* layer) {
        engine::Node* n = scene->CreateNode(name);
        n->SetActive(false);  // the shape is made when the collider wakes
        n->layer = engine::LayerFromName(layer);
        n->SetPosition(center);
        n->AddComponent<engine::BoxCollider>()->size = size;
        n->SetActive(true);
        return n;
    }
    // A floor whose top is at y = 0.
    engine::Node* Floor(float zFrom = -20, float zTo = 60) {
        return Box("Floor", {0, -0.5f, (zFrom + zTo) / 2}, {10, 1, zTo - zFrom}, "Ground");
    }
    engine::Node* Wall(glm::vec3 center, glm::vec3 size) {
        return Box("Wall", center, size, "Wall");
    }

    // A runner root standing with its feet at `feet`, and its two ray origins.
    template <class R>
    R* MakeRunner(const char* name, const char* tag, glm::vec3 feet,
                  engine::Node* parent = nullptr) {
        engine::Node* root = scene->CreateNode(name, parent);
        root->SetActive(false);  // woken below, once the body and capsule are set
        root->tag = tag;
        root->layer = engine::LayerFromName(tag);
        root->SetPosition(feet + glm::vec3(0, kHalfHeight, 0));
        auto* rb = root->AddComponent<engine::Rigidbody>();
        rb->constraints = engine::Constraints::FreezeRotation;
        auto* capsule = root->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 2 * kHalfHeight;
        capsule->friction = 0;
        engine::Node* bottom = scene->CreateNode("RaycastBottom", root);
        bottom->SetLocalPosition({0, -0.8f, 0});
        engine::Node* top = scene->CreateNode("RaycastTop", root);
        top->SetLocalPosition({0, 0.7f, 0});
        R* r = root->AddComponent<R>();
        r->forwardMoveSpeed = 8;
        r->upMoveSpeed = 5;
        r->raycastMaxDistance = 0.8f;
        r->environment = engine::LayerMask{(1u << engine::LayerFromName("Ground")) |
                                           (1u << engine::LayerFromName("Wall"))};
        r->jumpStrength = 7;
        r->obstaclesJumpStrength = 8;
        r->rotationSmoothing = 0.2f;
        r->raycastPositionTop = top;
        if constexpr (std::is_same_v<R, PlayerScript>) {
            r->raycastPositionBottom = bottom;
            r->strafeSpeed = 6;
        } else {
            r->forwarRaycastPosition = bottom;
            r->smoothTranslation = 1;
        }
        root->SetActive(true);
        return r;
    }
    PlayerScript* MakePlayer(glm::vec3 feet = {0, 0, 0}, engine::Node* parent = nullptr) {
        return MakeRunner<PlayerScript>("Player", "Player", feet, parent);
    }
    Enemy* MakeRival(glm::vec3 feet, engine::Node* parent = nullptr, const char* name = "Rival") {
        return MakeRunner<Enemy>(name, "Enemy", feet, parent);
    }

    // A model node with an animation controller, as the race manager would spawn.
    engine::Animator* Dress(Runner& r) {
        engine::Node* model = scene->CreateNode("Model", &r.node());
        auto* a = model->AddComponent<engine::Animator>();
        a->speed = 1.2f;
        r.playerBody = model;
        r.playerAnimator = a;
        return a;
    }
    engine::ParticleSystem* Emitter(Runner& r, const char* name) {
        engine::Node* n = scene->CreateNode(name, &r.node());
        auto* p = n->AddComponent<engine::ParticleSystem>();
        p->Stop(true, engine::StopBehavior::StopEmittingAndClear);  // it played on waking
        return p;
    }

    // The race flags alone: a race manager that never starts (it dresses no one).
    GameManager* RaceFlags() {
        engine::Node* n = scene->CreateNode("RaceFlags");
        n->SetActive(false);
        auto* gm = n->AddComponent<GameManager>();
        GameManager::Instance = gm;
        return gm;
    }

    glm::vec3 Velocity(const Runner& r) const { return r.playerRigidbody->velocity(); }
};

}  // namespace game::test
