#include "game/autopilot/autopilot.h"

#include <set>

#include "../course/course_fixture.h"
#include "game/course/obstacles.h"

namespace game::testing {
namespace {

struct AutopilotTest : CourseFixture {
    PlayerScript* player = nullptr;
    GameManager* race = nullptr;
    Autopilot pilot;

    void SetUp() override {
        CourseFixture::SetUp();
        race = MakeRaceFlags();
        player = MakePlayer({0, 0.9f, 0});
        race->player = engine::Ref<PlayerScript>(player);
        player->forwardMoveSpeed = 8;
        player->defaultForwardMoveSpeed = 8;
        player->strafeSpeed = 6;
    }

    // A box of the course from its corners.
    void Box(const char* layer, glm::vec3 min, glm::vec3 max) {
        engine::Node* n = scene->CreateNode(layer);
        n->layer = engine::LayerFromName(layer);
        n->SetPosition((min + max) * 0.5f);
        n->SetLocalScale(max - min);
        n->AddComponent<engine::BoxCollider>();
    }
    // The top is at y = 0, with the box reaching one unit down.
    void Platform(float x0, float x1, float z0, float z1) {
        Box("Ground", {x0, -1, z0}, {x1, 0, z1});
    }

    // Where the autopilot steers the runner standing at (x, z).
    float TargetAt(float x, float z) {
        player->node().SetPosition({x, 0.9f, z});
        return pilot.TargetX(*player);
    }
    void Ready() {
        Build();
        pilot.BeforeFrame(engine);  // surveys the course
    }
};

TEST_F(AutopilotTest, KeepsClearOfThePlatformsEdges) {
    Platform(-5, 5, -5, 100);
    Ready();
    // The lane ends 1.5 inside each edge, so a platform from -5 to 5 has a lane from -3.5 to 3.5.
    EXPECT_FLOAT_EQ(TargetAt(-4.6f, 10), -3.5f);
    EXPECT_FLOAT_EQ(TargetAt(4.9f, 10), 3.5f);
    EXPECT_FLOAT_EQ(TargetAt(1.0f, 10), 1.0f) << "in the lane it holds its line";
    // The calls above left the runner at x = 1, so it goes back to the edge. The target is then
    // 1.1 to the right, which gives full stick.
    player->node().SetPosition({-4.6f, 0.9f, 10});
    EXPECT_FLOAT_EQ(pilot.Steer(*player), 1.0f);
}

TEST_F(AutopilotTest, LinesUpForThePlatformAheadBeforeTheGap) {
    Platform(-5, 5, -5, 40);
    Platform(2, 12, 46, 100);
    Ready();
    EXPECT_FLOAT_EQ(TargetAt(-2, 20), -2) << "far from the gap";
    EXPECT_FLOAT_EQ(TargetAt(-2, 38), 3.5f) << "where both platforms' lanes meet";
    // In the air over the gap only the next platform counts: its near lane.
    player->node().SetPosition({-2, 0.9f, 42});
    EXPECT_GE(pilot.TargetX(*player), 3.5f);
    EXPECT_LE(pilot.TargetX(*player), 4.0f);
}

TEST_F(AutopilotTest, WaitsAtTheNearSideForAPlatformFarAside) {
    Platform(-5, 5, -5, 40);
    Platform(8, 18, 46, 100);
    Ready();
    EXPECT_FLOAT_EQ(TargetAt(0, 38), 3.5f) << "it stays on this platform until the edge";
    player->node().SetPosition({3.5f, 4, 43});
    EXPECT_GE(pilot.TargetX(*player), 9.5f);
    EXPECT_LE(pilot.TargetX(*player), 10.0f);
}

TEST_F(AutopilotTest, RunsAlongAWallBesideALongGap) {
    Platform(-5, 5, -5, 40);
    Platform(-5, 5, 56, 100);
    Box("Wall", {5, -2, 38}, {5.5f, 8, 58});
    Ready();
    EXPECT_FLOAT_EQ(TargetAt(0, 37), 5.5f) << "into the wall, so the stick holds the runner to it";
    // The survey sorts the course boxes by layer.
    EXPECT_EQ(pilot.map().walls().size(), 1u);
    EXPECT_EQ(pilot.map().platforms().size(), 2u);
}

// A lane's volume: what it gives a runner that touches it.
void Feature(CourseFixture& f, Obstacles::ObstaclesTypes type, float x0, float x1, float z) {
    engine::Node* n = f.scene->CreateNode("Feature");
    n->layer = engine::LayerFromName("Trigger");
    n->SetPosition({(x0 + x1) / 2, 1, z});
    n->SetLocalScale({x1 - x0, 2, 1.6f});
    n->AddComponent<engine::BoxCollider>()->isTrigger = true;
    n->AddComponent<Obstacles>()->obstaclesType = type;
}

constexpr float kLane = 10.0f / 3;

// Which line it takes where the course's lanes differ: a strip ahead, a lane
// that ends, a split whose short way keeps a boosted runner's speed.
TEST_F(AutopilotTest, TakesTheLineThatPays) {
    Platform(-5, 5, -5, 40);
    Platform(-5, 5 - kLane, 40, 100);  // the right lane ends at 40...
    Platform(5 - kLane, 5, 60, 100);   // ...and comes back at 60
    Feature(*this, Obstacles::ObstaclesTypes::SideBooster, 5 - kLane, 5, 20);
    Feature(*this, Obstacles::ObstaclesTypes::SideBooster, -5, -5 + kLane, 70);
    Ready();
    EXPECT_GT(TargetAt(0, 10), 5 - kLane) << "into the strip's lane";
    EXPECT_LT(TargetAt(3.3f, 34), 5 - kLane) << "out of a lane that ends, in time";
    EXPECT_LT(TargetAt(0, 62), -5 + kLane) << "over to the next strip";
}

TEST_F(AutopilotTest, TakesASplitsShortWayWhenTheClimbWouldCostItsSpeed) {
    Platform(-5, 5, -5, 40);
    Box("Ground", {-5, -3, 40}, {5 - kLane, -2, 53});  // the long way, 2 lower...
    Box("Wall", {-5, -2, 52}, {5 - kLane, 0, 53});     // ...climbs back at 52
    Box("Wall", {5, -4, 38}, {5.5f, 6, 54});           // the short way's wall
    Platform(5 - kLane, 5, 52, 100);
    Platform(-5, 5 - kLane, 53, 100);
    Ready();
    player->forwardMoveSpeed = 11;
    player->defaultForwardMoveSpeed = 8;
    EXPECT_GT(TargetAt(3, 34), 5) << "along the wall, keeping the speed";
}

TEST_F(AutopilotTest, PressesStartAndSteersOnlyThroughTheStick) {
    Platform(-5, 5, -5, 100);
    player->node().SetPosition({-4.6f, 0.9f, 0});
    Ready();
    for (int i = 0; i < 20; ++i) {
        pilot.BeforeFrame(engine);
        const glm::vec3 before = player->node().position();
        // The position is read between two calls with no frame in between, so a change could come
        // only from the pilot.
        pilot.BeforeFrame(engine);
        EXPECT_EQ(player->node().position(), before) << "it never moves the runner itself";
        Frames(1);
    }
    EXPECT_FALSE(race->gameStarted) << "not before half a second";
    for (int i = 0; i < 20; ++i) {
        pilot.BeforeFrame(engine);
        Frames(1);
    }
    EXPECT_TRUE(race->gameStarted);
    EXPECT_TRUE(engine.input.stickScripted);  // no HUD joystick here: the scripted stick
    EXPECT_FLOAT_EQ(engine.input.scriptedStick, pilot.stick());
}

// The level checker's other drivers: idle presses start and never steers,
// even at an edge; weave steers at random, the same way for the same seed.
TEST_F(AutopilotTest, TheIdleDriverNeverSteersTheWeaveDriverSteersBySeed) {
    Platform(-5, 5, -5, 100);
    player->node().SetPosition({-4.6f, 0.9f, 0});
    Build();
    auto sticks = [this](Autopilot::Driver driver, uint64_t seed) {
        Autopilot::Settings settings;
        settings.driver = driver;
        settings.weaveSeed = seed;
        Autopilot p(settings);
        std::vector<float> out;
        for (int i = 0; i < 180; ++i) {
            p.BeforeFrame(engine);
            out.push_back(p.stick());
            Frames(1);
        }
        EXPECT_TRUE(race->gameStarted);
        race->gameStarted = false;
        return out;
    };
    for (float s : sticks(Autopilot::Driver::Idle, 1)) EXPECT_EQ(s, 0);
    const std::vector<float> weave = sticks(Autopilot::Driver::Weave, 1);
    const std::set<float> values(weave.begin(), weave.end());
    EXPECT_GE(values.size(), 3u) << "it changes its mind every 0.3 to 1.2 s";
    for (float s : weave) EXPECT_TRUE(s >= -1 && s <= 1);
    EXPECT_EQ(sticks(Autopilot::Driver::Weave, 1), weave);
    EXPECT_NE(sticks(Autopilot::Driver::Weave, 2), weave);
}

}  // namespace
}  // namespace game::testing
