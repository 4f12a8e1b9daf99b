// The coin flight and its drawing in the interface: a burst in the middle of
// the screen, a second of flying out, then each coin pulled to the counter;
// the flight copes with coins that die or appear after their starts were
// recorded; the graphic makes one quad per coin.
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "coin_burst.h"
#include "engine/app/engine.h"
#include "engine/fx/particle_system.h"
#include "engine/ui/widget.h"
#include "game/hud/particle_control_script.h"
#include "game/hud/ui_particle_system.h"

namespace game::testing {
namespace {

struct CoinFlightTest : ::testing::Test {
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    engine::Node* canvas = nullptr;
    engine::Image* counter = nullptr;
    engine::Node* burst = nullptr;
    engine::ParticleSystem* coins = nullptr;
    UIParticleSystem* graphic = nullptr;
    ParticleControlScript* flight = nullptr;

    void SetUp() override {
        engine.log.echo = false;
        engine.log.debug = true;
        engine.screen = {1280, 720};
        scene = &engine.NewScene("Interface");
        canvas = scene->CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Node* c = scene->CreateNode("CoinCounter", canvas);
        counter = c->AddComponent<engine::Image>();
        counter->anchorMin = counter->anchorMax = {1, 1};
        c->SetLocalPosition({-150, -60, 0});
        const CoinBurst made = MakeCoinBurst(*scene, canvas, *counter);
        burst = made.node;
        coins = made.coins;
        graphic = made.graphic;
        flight = made.flight;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60);
    }
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    glm::vec2 Target() const { return counter->ScreenPosition(); }
    int AtTarget() const {
        int n = 0;
        for (const engine::Particle& p : coins->particles())
            n += glm::length(glm::vec2(p.position) - Target()) < 0.05f;
        return n;
    }
};

TEST_F(CoinFlightTest, CoinsBurstInTheMiddleAndFlyToTheCounter) {
    flight->coinsCount = 33;
    burst->SetActive(true);
    EXPECT_EQ(graphic->ScreenPosition(), glm::vec2(640, 360)) << "moved to the screen's centre";
    Frames(2);
    ASSERT_EQ(coins->particleCount(), 33);
    for (const engine::Particle& p : coins->particles()) {
        EXPECT_LT(glm::length(glm::vec2(p.position) - glm::vec2(640, 360)), 60.0f);
        EXPECT_EQ(p.position.z, 0.0f) << "interface coins stay in the screen's plane";
    }
    // A second of flying out, then every coin is pulled in and made see-through there.
    ASSERT_TRUE(FramesUntil([&] { return !flight->startPositions().empty(); }));
    EXPECT_EQ(flight->startPositions().size(), 33u);
    EXPECT_EQ(AtTarget(), 0);
    ASSERT_TRUE(FramesUntil([&] { return engine.log.Contains("Finished"); }, 120));
    EXPECT_EQ(AtTarget(), 33);
    for (const engine::Particle& p : coins->particles()) EXPECT_EQ(p.color, glm::vec4(0));
    EXPECT_FALSE(coins->isPlaying());
    EXPECT_FLOAT_EQ(flight->timer, 0.0f) << "back at rest after the flight";
    EXPECT_GT(engine.log.Count("playing"), 33);
}

struct FlightCase {
    const char* name;
    int maxParticles;
    int coinsCount;
    int keepAfterRecording;   // live coins left right after the starts are recorded; -1 all
    int extraAfterRecording;  // particles emitted after the recording
    size_t recorded;
    int arrive;
};

class CoinFlightCases : public CoinFlightTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(CoinFlightCases, MoveTheCoinsTheyHaveAndNoOthers) {
    const FlightCase& c = GetParam();
    coins->main.maxParticles = c.maxParticles;
    flight->coinsCount = c.coinsCount;
    burst->SetActive(true);
    ASSERT_TRUE(FramesUntil([&] { return !flight->startPositions().empty(); }));
    EXPECT_EQ(flight->startPositions().size(), c.recorded);
    if (c.keepAfterRecording >= 0) {
        std::vector<engine::Particle> live(coins->particles().begin(), coins->particles().end());
        live.resize(static_cast<size_t>(c.keepAfterRecording));
        coins->SetParticles(live);
    }
    // Extra particles that stand still: only a pull could move them.
    coins->Emit(c.extraAfterRecording);
    std::vector<engine::Particle> live(coins->particles().begin(), coins->particles().end());
    const size_t first = live.size() - static_cast<size_t>(c.extraAfterRecording);
    for (size_t i = first; i < live.size(); ++i) live[i].velocity = glm::vec3(0);
    coins->SetParticles(live);

    ASSERT_TRUE(FramesUntil([&] { return engine.log.Contains("Finished"); }, 120));
    EXPECT_EQ(AtTarget(), c.arrive);
    for (size_t i = first; i < live.size(); ++i)
        EXPECT_EQ(coins->particles()[i].position, live[i].position) << "extra " << i - first;
}

INSTANTIATE_TEST_SUITE_P(
    Flights, CoinFlightCases,
    ::testing::Values(FlightCase{"FewerCoinsAliveThanCounted", 8, 20, -1, 0, 8, 8},
                      FlightCase{"CoinsGoneAfterTheRecording", 100, 20, 6, 0, 20, 6},
                      FlightCase{"ParticlesAddedAfterTheRecording", 100, 10, -1, 5, 10, 10}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CoinFlightTest, TheGraphicTakesOverTheEmittersLook) {
    burst->SetActive(true);
    EXPECT_EQ(graphic->emitter(), coins);
    EXPECT_EQ(graphic->particleTexture, "textures/coin_sheet.png");
    EXPECT_EQ(graphic->texture, "textures/coin_sheet.png");
    EXPECT_EQ(graphic->blend, engine::UiBlend::Additive);
    EXPECT_EQ(coins->renderer.material.shader, "UI/Particles/Additive");
    EXPECT_TRUE(coins->drawnByInterface()) << "so the 3D view leaves it alone";
    EXPECT_EQ(coins->main.scalingMode, engine::ScalingMode::Hierarchy);
    EXPECT_EQ(graphic->textureRect(), glm::vec4(0, 0, 1, 1));

    // No emitter on its node: the graphic switches itself off.
    engine::Node* lone = scene->CreateNode("Lone", canvas);
    EXPECT_FALSE(lone->AddComponent<UIParticleSystem>()->enabled());
    // No particle texture: the sprite is drawn.
    engine::Node* plain = scene->CreateNode("Plain", canvas);
    plain->SetActive(false);
    plain->AddComponent<engine::ParticleSystem>();
    auto* sprite = plain->AddComponent<UIParticleSystem>();
    sprite->particleSprite = "textures/spark.png";
    plain->SetActive(true);
    EXPECT_EQ(sprite->texture, "textures/spark.png");
}

TEST_F(CoinFlightTest, OneQuadPerParticleSizedColouredAndTurned) {
    coins->textureSheetAnimation = {true, 4, 2, 1};
    burst->SetActive(true);
    engine::Particle a, b;
    a.position = {700, 400, 0};
    a.size = 20;
    a.rotation = 90;
    a.color = {1, 0, 0, 1};
    a.startLifetime = a.remainingLifetime = 2;  // just born: the sheet's first frame
    b.position = {640, 360, 0};
    b.size = 10;
    b.startLifetime = 2;
    b.remainingLifetime = 0.01f;  // about to die: the last frame
    const engine::Particle both[] = {a, b};
    coins->SetParticles(both);
    graphic->SetVerticesDirty();
    const std::vector<engine::UiQuad>& mesh = graphic->Mesh();
    ASSERT_EQ(mesh.size(), 2u);
    EXPECT_EQ(graphic->sheetFrames(), 8);

    // Around (60, 40) from the graphic's pivot, half size 10, turned a quarter.
    const engine::UiQuad& q = mesh[0];
    const glm::vec2 want[] = {{70, 30}, {70, 50}, {50, 50}, {50, 30}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(q.corners[static_cast<size_t>(i)].x, want[i].x, 1e-3f) << i;
        EXPECT_NEAR(q.corners[static_cast<size_t>(i)].y, want[i].y, 1e-3f) << i;
    }
    EXPECT_EQ(q.color, glm::vec4(1, 0, 0, 1));
    // Frame 0 is the top left tile; frame 7 the bottom right.
    EXPECT_EQ(q.uv[0], glm::vec2(0, 0.5f));
    EXPECT_EQ(q.uv[2], glm::vec2(0.25f, 1));
    EXPECT_EQ(mesh[1].uv[0], glm::vec2(0.75f, 0));
    EXPECT_EQ(mesh[1].uv[2], glm::vec2(1, 0.5f));
    EXPECT_EQ(mesh[1].corners[0], glm::vec2(-5, -5));

    // Built again only when marked; an inactive graphic draws nothing.
    coins->SetParticles(std::span<const engine::Particle>(both, 1));
    EXPECT_EQ(graphic->Mesh().size(), 2u);
    Frames(1);  // every frame marks it
    EXPECT_EQ(graphic->Mesh().size(), 1u);
    burst->SetActive(false);
    graphic->SetVerticesDirty();
    EXPECT_TRUE(graphic->Mesh().empty());
}

}  // namespace
}  // namespace game::testing
