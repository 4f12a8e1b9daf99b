/*
 * Gives course tests a scene whose parts wake together, and lets them drive trigger callbacks by
 * hand. SetUp opens the build and makes the runners' parent and the sound manager; a test then
 * adds runners and volumes, calls Build(), and steps time with Frames(). A derived SetUp has to
 * call this one first, because the makers use the scene and the parent node it creates. Contacts
 * are made by passing BodyOf(runner) to a component's OnTriggerEnter or OnTriggerExit.
 */
#pragma once
// A small race scene built in code: the race manager's flags, the sound
// manager with its five sources, and runners as the race scene has them
// (body, capsule, ray origins, effects, a model with its animation controller
// and a DistanceMeter), under one parent node.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/audio/audio_source.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/trail_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/common/tags.h"
#include "game/course/distance_meter.h"
#include "game/race/game_manager.h"
#include "game/rivals/enemy.h"
#include "game/runner/player_script.h"
#include "game/sound/sound_manager.h"

namespace game::testing {

struct CourseFixture : ::testing::Test {
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    // Parent of each runner from MakeRunner, so it must exist before the first one is made.
    engine::Node* runners = nullptr;
    SoundManager* sound = nullptr;

    void SetUp() override {
        engine.log.echo = false;
        engine.assetRoot = VAULTLINE_ASSETS;  // the placeholder clips
        scene = &engine.NewScene("Course");
        // Everything is built first and woken together by Build(), as a loaded scene is.
        scene->BeginBuild();
        runners = scene->CreateNode("Runners");
        sound = MakeSoundManager();
    }

    // Closes the build that SetUp opened. Call it after the last maker, so that components wake
    // with the fields the makers set already in place, and before the first Frames().
    void Build() { scene->EndBuild(); }

    SoundManager* MakeSoundManager() {
        engine::Node* n = scene->CreateNode("SoundManager");
        auto* manager = n->AddComponent<SoundManager>();
        // The order of insertion is the index: tests look a source up as
        // audioSource[SoundManager::Boost], so the list has to be filled before anything plays.
        for (int i = 0; i < 5; ++i) {
            auto* source = scene->CreateNode("Source" + std::to_string(i), n)
                               ->AddComponent<engine::AudioSource>();
            source->clip = "sounds/boost.wav";
            // A looping source goes on playing once started, so isPlaying() does not depend on the
            // length of the clip.
            source->loop = true;
            manager->audioSource.emplace_back(source);
        }
        return manager;
    }

    // The race manager's flags only: it is made disabled, so it dresses no runners.
    GameManager* MakeRaceFlags() {
        engine::Node* n = scene->CreateNode("GameManager");
        auto* race = n->AddComponent<GameManager>();
        race->SetEnabled(false);
        return race;
    }

    // Sets up what PlayerScript and Enemy have in common. The lower ray origin is left to
    // MakePlayer and MakeRival, because the two classes name that field differently.
    template <class R>
    R* MakeRunner(const std::string& name, std::string_view tag, glm::vec3 at) {
        engine::Node* root = scene->CreateNode(name, runners);
        root->tag = std::string(tag);
        root->SetPosition(at);
        auto* body = root->AddComponent<engine::Rigidbody>();
        body->useGravity = false;  // the tests place runners where they want them
        body->constraints = engine::Constraints::FreezeRotation;
        auto* capsule = root->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.6f;
        auto* runner = root->AddComponent<R>();
        runner->canMove = false;
        // Speed and jump start equal to their defaults, so a boost shows as a difference from 4
        // and 6, and a reset as a return to them.
        runner->forwardMoveSpeed = 4;
        runner->defaultForwardMoveSpeed = 4;
        runner->jumpStrength = 6;
        runner->defaultJumpStrength = 6;
        runner->obstaclesJumpStrength = 5;
        runner->upMoveSpeed = 4;
        runner->raycastMaxDistance = 0.5f;
        runner->environment = engine::LayerMask{0};  // the tests set contacts by hand
        runner->playerRigidbody = engine::Ref<engine::Rigidbody>(body);
        // BodyOf() dereferences this reference, so a runner needs it before a test can make a
        // contact with it.
        runner->playerCollider = engine::Ref<engine::CapsuleCollider>(capsule);
        runner->raycastPositionTop = engine::Ref<engine::Node>(scene->CreateNode("Top", root));
        runner->jumpPuff = Emitter("JumpPuff", root);
        runner->landPuff = Emitter("LandPuff", root);
        engine::Node* model = scene->CreateNode("Model", root);
        auto* animator = model->AddComponent<engine::Animator>();
        animator->speed = 1.2f;
        runner->playerAnimator = engine::Ref<engine::Animator>(animator);
        runner->playerBody = engine::Ref<engine::Node>(model);
        root->AddComponent<DistanceMeter>();
        return runner;
    }

    PlayerScript* MakePlayer(glm::vec3 at = {0, 1, 0}) {
        auto* p = MakeRunner<PlayerScript>("Player", kPlayerTag, at);
        engine::Node& root = p->node();
        p->raycastPositionBottom = engine::Ref<engine::Node>(scene->CreateNode("Bottom", &root));
        p->strafeSpeed = p->defaultStrafeSpeed = 5;
        p->speedEffect = Emitter("SpeedLines", &root);
        p->speedUpEffect = Emitter("SpeedUp", &root);
        p->confettiEffect = Emitter("Confetti", &root);
        p->fallingConfetti = Emitter("FallingConfetti", &root);
        engine::Node* trail = scene->CreateNode("Trail", &root);
        p->trailEffect =
            engine::Ref<engine::TrailRenderer>(trail->AddComponent<engine::TrailRenderer>());
        // Starts switched off, so activeSelf() tells a test whether a contact has switched the
        // trail on.
        trail->SetActive(false);
        return p;
    }

    // The default place is 2 to the side of the player's; with radii of 0.3 the two capsules stand
    // 1.4 apart.
    Enemy* MakeRival(const std::string& name, glm::vec3 at = {2, 1, 0}) {
        auto* e = MakeRunner<Enemy>(name, kEnemyTag, at);
        e->forwarRaycastPosition =
            engine::Ref<engine::Node>(scene->CreateNode("Bottom", &e->node()));
        return e;
    }

    engine::Ref<engine::ParticleSystem> Emitter(const std::string& name, engine::Node* parent) {
        auto* ps = scene->CreateNode(name, parent)->AddComponent<engine::ParticleSystem>();
        // Set while the build is still open, before the emitter wakes. A later isPlaying() then
        // means that something started the effect.
        ps->main.playOnAwake = false;
        return engine::Ref<engine::ParticleSystem>(ps);
    }

    // A trigger volume with one course component on it.
    template <class C>
    C* MakeVolume(const std::string& name, glm::vec3 at, glm::vec3 size = {4, 2, 1}) {
        engine::Node* n = scene->CreateNode(name);
        n->layer = engine::LayerFromName("Trigger");
        n->SetPosition(at);
        auto* box = n->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        return n->AddComponent<C>();
    }

    // The collider a trigger callback would receive for this runner. Passing it by hand makes a
    // contact at an exact moment, without moving the runner into the volume.
    static engine::Collider& BodyOf(Runner& r) { return *r.playerCollider; }

    // At the default step, 6 frames are 0.1 s, which is how the tests count out waits.
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
};

}  // namespace game::testing
