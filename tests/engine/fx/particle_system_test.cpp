/*
 * Checks the particle system by ticking a real engine at 60 frames a second and inspecting the
 * live particles. Emitter builds a quiet system; a test then sets bursts or a rate and calls Play,
 * or calls Emit to get particles at once without playing. The expected counts come from frame
 * arithmetic, so a changed frame count, duration or lifetime means working them out again.
 * PlaySecond builds its own engine on each call, so that runs with different seeds and names can
 * be compared.
 */
#include "engine/fx/particle_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/engine.h"
#include "engine/ui/widget.h"

using namespace engine;

namespace {

struct ParticleTest : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    void SetUp() override {
        engine.log.echo = false;
        scene = &engine.NewScene();
    }
    // An emitter that only emits what a test asks for.
    ParticleSystem* Emitter(const char* name, Node* parent = nullptr) {
        Node* n = scene->CreateNode(name, parent);
        auto* ps = n->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->main.playOnAwake = false;
        // Long enough that no particle dies of age in the tests that keep this value, so their
        // counts show emission and clearing alone.
        ps->main.startLifetime = 10;
        return ps;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60);
    }
};

TEST_F(ParticleTest, BurstsFireAtTheirTimesAndAOneShotSystemEnds) {
    auto* ps = Emitter("Puff");
    ps->main.loop = false;
    ps->main.duration = 1;
    ps->main.startLifetime = 1.5f;
    // Each burst is a time in seconds and a count: five at the start and three at 0.5 s, which the
    // 31 frames run by the second check have passed.
    ps->bursts = {{0, 5}, {0.5f, 3}};
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 8);
    Frames(40);  // past the duration: no more emission, the particles live on
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 8);
    // That makes 131 frames or 2.18 s. The last three were born at about 0.5 s and live for 1.5 s,
    // so they are gone by about 2 s.
    Frames(60);  // every particle has died
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, LoopingBurstsRepeatEachCycleAndRateEmitsOverTime) {
    auto* ps = Emitter("Loop");
    ps->main.duration = 0.5f;
    ps->bursts = {{0, 2}};
    ps->Play();
    // 50 frames are 0.83 s, so the 0.5 s cycle has begun twice and given two particles each time.
    Frames(50);  // into the second cycle
    EXPECT_EQ(ps->particleCount(), 4);

    auto* rate = Emitter("Rate");
    rate->rateOverTime = 30;
    rate->Play();
    // At 30 a second each frame is owed half a particle, so the fraction has to carry over between
    // frames. The margin of 1 allows for rounding at the ends.
    Frames(60);
    EXPECT_NEAR(rate->particleCount(), 30, 1);
}

TEST_F(ParticleTest, MaxParticlesCapsLiveParticles) {
    auto* ps = Emitter("Capped");
    ps->main.maxParticles = 20;
    ps->rateOverTime = 1000;
    ps->Play();
    // 1000 a second is more than 16 a frame, so the cap is reached within two frames and holds for
    // the rest.
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 20);
    ps->main.maxParticles = 0;  // what the runner's reset does
    // The tick applies the lowered cap to particles already alive, not just to new ones.
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->main.maxParticles = 50;  // raised again, it fills up to the new cap
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticleTest, StopWithAndWithoutClearingAndChildren) {
    auto* parent = Emitter("Land");
    auto* child = Emitter("Dust", &parent->node());
    auto* grandchild = Emitter("Bits", &child->node());
    parent->bursts = child->bursts = grandchild->bursts = {{0, 4}};
    parent->Play();  // with children
    Frames(1);
    for (auto* ps : {parent, child, grandchild}) EXPECT_EQ(ps->particleCount(), 4);

    parent->Stop(true, StopBehavior::StopEmitting);
    for (auto* ps : {parent, child, grandchild}) {
        EXPECT_FALSE(ps->isEmitting());
        EXPECT_FALSE(ps->isPlaying()) << "a stop ends the play at once";
        EXPECT_EQ(ps->particleCount(), 4) << "while its particles live on";
    }
    parent->Stop(false, StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_EQ(child->particleCount(), 4);

    // The parent is already stopped and empty, but the call must still pass through it to clear
    // the systems below.
    parent->Stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(grandchild->particleCount(), 0);

    // Played again after the stop, bursts start over.
    parent->Play(false);
    Frames(1);
    EXPECT_EQ(parent->particleCount(), 4);
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleTest, SimulationSpeedScalesAgeingAndMotion) {
    auto* normal = Emitter("Normal");
    auto* fast = Emitter("Fast");
    auto* frozen = Emitter("Frozen");
    fast->main.simulationSpeed = 2;
    frozen->main.simulationSpeed = 0;
    for (auto* ps : {normal, fast, frozen}) {
        ps->main.gravityModifier = 1;
        ps->main.startSpeed = 0;
        ps->shapeRadius = 0;
        ps->Emit(1);
    }
    // Half a second of engine time: speed 2 ages a particle by 1 s, from 10 to 9, and speed 0 not
    // at all. With no start speed and no radius, gravity is the only motion.
    Frames(30);
    EXPECT_NEAR(normal->particles()[0].remainingLifetime, 9.5f, 1e-3f);
    EXPECT_NEAR(fast->particles()[0].remainingLifetime, 9.0f, 1e-3f);
    EXPECT_FLOAT_EQ(frozen->particles()[0].remainingLifetime, 10.0f);
    EXPECT_FLOAT_EQ(frozen->particles()[0].position.y, 0.0f);
    EXPECT_LT(fast->particles()[0].position.y, normal->particles()[0].position.y);
    EXPECT_LT(normal->particles()[0].position.y, -1.0f);  // about g/2 * 0.25
}

// The live particles of one emitter after a second of play.
std::vector<Particle> PlaySecond(uint64_t seed, const char* name, float* gameDraw = nullptr) {
    Engine e;
    e.log.echo = false;
    e.Seed(seed);
    Scene& s = e.NewScene();
    auto* ps = s.CreateNode(name)->AddComponent<ParticleSystem>();
    ps->rateOverTime = 20;
    ps->spread = 1;
    ps->Play();
    for (int i = 0; i < 60; ++i) e.Tick(1.0f / 60);
    // Drawn only after the play, so the value shows whether the effects used up any of the game's
    // random numbers.
    if (gameDraw) *gameDraw = e.random.Value();
    // Returned as copies, because the particles themselves go away with the local engine.
    return {ps->particles().begin(), ps->particles().end()};
}

TEST(ParticleDeterminism, SameSeedAndPathGiveTheSameParticles) {
    float drawA = 0, drawFresh = 0;
    auto a = PlaySecond(7, "Sparks", &drawA);
    auto b = PlaySecond(7, "Sparks");
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(PlaySecond(8, "Sparks")[0].position, a[0].position);
    // The name alone changes the particles, so renaming an emitter's node alters its effect under
    // the same seed.
    EXPECT_NE(PlaySecond(7, "Other")[0].position, a[0].position);
    // Effects leave the game's own generator alone.
    Random fresh;
    fresh.Seed(7);
    drawFresh = fresh.Value();
    EXPECT_EQ(drawA, drawFresh);
}

TEST_F(ParticleTest, LiveParticlesCanBeReadAndWrittenBackInOrder) {
    auto* ps = Emitter("Coins");
    ps->main.startSpeed = 0;
    ps->Emit(3);
    std::vector<Particle> buf(8);
    ASSERT_EQ(ps->GetParticles(buf), 3);
    buf[1].position = {5, 6, 0};
    buf[2].color = glm::vec4(0);
    ps->SetParticles(std::span<const Particle>(buf.data(), 3));
    EXPECT_EQ(ps->particles()[1].position, glm::vec3(5, 6, 0));
    EXPECT_EQ(ps->particles()[2].color, glm::vec4(0));
    ps->main.maxParticles = 2;
    // All eight slots are passed this time, but the lowered cap lets only two in.
    ps->SetParticles(buf);
    EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(ParticleTest, ACopyTakesTheSettingsButNotTheLiveParticles) {
    auto* ps = Emitter("Confetti");
    ps->bursts = {{0, 6}};
    ps->main.maxParticles = 30;
    ps->Play();
    Frames(1);
    auto* copy = scene->Instantiate(ps->node())->GetComponent<ParticleSystem>();
    EXPECT_EQ(copy->particleCount(), 0);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->main.maxParticles, 30);
    // The copy was given the bursts as a setting, so its own Play fires all six from the start.
    copy->Play();
    Frames(1);
    EXPECT_EQ(copy->particleCount(), 6);
}

TEST_F(ParticleTest, PlayOnAwakeStartsWhenSwitchedOn) {
    Node* n = scene->CreateNode("Ambient");
    n->SetActive(false);
    // Made without Emitter, so the defaults apply: it plays when switched on and emits by itself.
    auto* ps = n->AddComponent<ParticleSystem>();
    EXPECT_FALSE(ps->isPlaying());
    n->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    Frames(30);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleTest, AnEmitterOnAnInterfaceNodeWorksInScreenPixels) {
    engine.screen = {960, 540};  // half the reference size: a canvas scale of 0.5
    Node* canvas = scene->CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    Node* n = scene->CreateNode("Burst", canvas);
    n->AddComponent<Widget>()->size = {0, 0};
    // At a scale of 0.5 this is 50 and -20 pixels from the screen's centre at 480, 270, which puts
    // the emitter at 530, 250.
    n->SetLocalPosition({100, -40, 0});  // reference pixels from the centre
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startSpeed = 200;
    ps->main.startSize = 64;
    ps->shapeRadius = 0;
    ps->spread = 1;
    ps->main.scalingMode = ScalingMode::Hierarchy;
    ps->Emit(20);
    // Read before any tick, so these are the values at birth, with speed 200 and size 64 both
    // halved.
    for (const Particle& p : ps->particles()) {
        EXPECT_EQ(p.position, glm::vec3(480 + 50, 270 - 20, 0)) << "at the widget's pivot";
        EXPECT_EQ(p.velocity.z, 0.0f) << "in the screen's plane";
        EXPECT_NEAR(glm::length(p.velocity), 100, 1e-3f) << "reference pixels scaled";
        EXPECT_FLOAT_EQ(p.size, 32);
    }
    ps->main.scalingMode = ScalingMode::Shape;  // only the shape scales
    // Empties the system so that index 0 below is the newly emitted particle and not one of the
    // scaled ones.
    ps->Clear();
    ps->Emit(1);
    EXPECT_FLOAT_EQ(ps->particles()[0].size, 64);
}

TEST_F(ParticleTest, ParticlesTurnSlowDownAndVaryTheirSpeed) {
    auto* ps = Emitter("Coins");
    ps->main.startSpeed = 10;
    ps->shapeRadius = 0;
    ps->drag = 2;
    // Equal ends turn a range into a fixed value: every particle starts at 30 and turns by 90 a
    // second, which is 45 over the 30 frames below.
    ps->startRotation = {30, 30};
    ps->rotationSpeed = {90, 90};
    // Speeds vary downwards only, from the full start speed of 10 to half of it.
    ps->speedVariation = 0.5f;
    ps->Emit(50);
    float slowest = 10, fastest = 0;
    for (const Particle& p : ps->particles()) {
        EXPECT_FLOAT_EQ(p.rotation, 30);
        slowest = std::min(slowest, glm::length(p.velocity));
        fastest = std::max(fastest, glm::length(p.velocity));
    }
    EXPECT_GE(slowest, 5.0f);
    EXPECT_LE(fastest, 10.0f);
    EXPECT_LT(slowest, 6.0f) << "speeds spread over the variation";
    const float before = glm::length(ps->particles()[0].velocity);
    // Drag multiplies the speed by 1 - 2/60 on each frame, about 0.362 after 30 of them. A smooth
    // decay would give e to the power -1, about 0.368, which the tolerance below would reject.
    Frames(30);
    EXPECT_NEAR(ps->particles()[0].rotation, 30 + 45, 1e-2f);
    // Two per second of drag over half a second, frame by frame.
    EXPECT_NEAR(glm::length(ps->particles()[0].velocity), before * std::pow(1 - 2.0f / 60, 30),
                1e-3f);
}

TEST(TextureSheet, FramesFollowTheParticlesAge) {
    // 4 by 2 tiles shown over one cycle: an age of 0.5 times 8 frames is frame 4, and 0.999 gives
    // 7.99, cut down to 7. An age of 1 would give 8, one past the end, so it is held at 7.
    TextureSheetAnimation sheet{true, 4, 2, 1};
    EXPECT_EQ(sheet.frameCount(), 8);
    EXPECT_EQ(sheet.FrameAt(0), 0);
    EXPECT_EQ(sheet.FrameAt(0.5f), 4);
    EXPECT_EQ(sheet.FrameAt(0.999f), 7);
    EXPECT_EQ(sheet.FrameAt(1), 7) << "a dying particle keeps the last frame";
    sheet.cycles = 2;
    EXPECT_EQ(sheet.FrameAt(0.5f), 0) << "the second cycle starts over";
    // 0.75 of the life is 1.5 cycles, and the half cycle left over is frame 4 again.
    EXPECT_EQ(sheet.FrameAt(0.75f), 4);
}

}  // namespace
