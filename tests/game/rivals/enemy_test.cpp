/*
 * Checks where a rival runner behaves differently from the player: a longer wait between jumps, a
 * longer ground ray, a climb that ends by the lower ray, and steering toward a platform while
 * airborne. The navigation tests share a launch step, which builds the rival, its target and an
 * optional floor or wall, and a follow step, which holds the target at a fixed sideways offset. A
 * test that needs several worlds replaces the scene before it launches again.
 */
#include "game/common/anim_params.h"
#include "tests/game/common/race_fixture.h"

namespace game::test {
namespace {

class EnemyTest : public RaceFixture {
  protected:
    engine::Component* host = nullptr;
    // The base set-up has to come first, because host is created in the scene it provides.
    void SetUp() override {
        RaceFixture::SetUp();
        host = scene->CreateNode("Obstacle")->AddComponent<engine::Component>();
    }
};

TEST_F(EnemyTest, AJumpHoldsForAFifthOfASecondAndAllowsNavigation) {
    Enemy* e = MakeRival({0, 10, 0});
    engine::Animator* anim = Dress(*e);
    Frames(1);
    // Cleared by hand so that the check right after the start proves the jump sets it at once,
    // before a frame passes.
    e->canNavigate = false;
    host->StartSequence(e->Jump());
    EXPECT_TRUE(e->canNavigate);
    Seconds(0.14f);  // past the player's 0.1 s
    host->StartSequence(e->Jump());
    EXPECT_EQ(anim->TriggerCount(anim::kJump), 1);
    // 0.14 + 0.08 = 0.22 s since the first jump, just over the rival's 0.2 s, so the third start
    // is accepted.
    Seconds(0.08f);
    host->StartSequence(e->Jump());
    EXPECT_EQ(anim->TriggerCount(anim::kJump), 2);
}

TEST_F(EnemyTest, TheGroundRayIsAsLongAsTheOtherRaysOnARival) {
    Floor();
    // Feet 0.5 above the floor: beyond the player's 0.35 ray, within the rival's 0.8.
    PlayerScript* p = MakePlayer({-2, 0.5f, 0});
    Enemy* e = MakeRival({2, 0.5f, 0});
    for (Runner* r : {static_cast<Runner*>(p), static_cast<Runner*>(e)}) r->canMove = false;
    Frames(1);
    // The frame above let both bodies move, so they are put back to exactly 0.5 above the floor.
    // SetPosition takes the node's centre, hence the added half height, while the Make functions
    // take the feet.
    p->node().SetPosition({-2, 0.5f + kHalfHeight, 0});
    e->node().SetPosition({2, 0.5f + kHalfHeight, 0});
    p->CheckPlayerState();
    e->CheckPlayerState();
    EXPECT_FALSE(p->grounded);
    EXPECT_TRUE(e->grounded);
    EXPECT_FALSE(e->canNavigate) << "touching the ground clears it";
}

TEST_F(EnemyTest, ARivalsClimbEndsWhenTheLowerRayLosesTheWall) {
    // An overhang: only the upper rays see it.
    Floor();
    // Spans y 1.5 to 3.5 with its face at z = 0.7, and is wide enough to stand before both
    // runners.
    Box("Overhang", {0, 2.5f, 1.0f}, {20, 2, 0.6f}, "Wall");
    PlayerScript* p = MakePlayer({-3, 0, 0});
    Enemy* e = MakeRival({3, 0, 0});
    engine::Animator* pa = Dress(*p);
    engine::Animator* ea = Dress(*e);
    for (Runner* r : {static_cast<Runner*>(p), static_cast<Runner*>(e)}) r->canMove = false;
    Frames(1);
    EXPECT_FALSE(e->canClimb) << "the upper ray alone starts a climb";
    EXPECT_FALSE(p->canClimb);
    // The climb began in the first frame; the second is where the two part. The rival finds no
    // wall on its lower ray and leaps over, while the player goes on climbing.
    Frames(1);
    EXPECT_EQ(ea->TriggerCount(anim::kJumpOverObstacles), 1) << "no lower-ray wall: over at once";
    EXPECT_FALSE(p->canClimb) << "the player climbs while the upper ray hits";
    EXPECT_EQ(pa->TriggerCount(anim::kJumpOverObstacles), 0);
}

TEST_F(EnemyTest, ARivalsClimbResetsItsBoostsOnceAndTheUpperRayAloneLiftsNothing) {
    Floor();
    Enemy* e = MakeRival({0, 0, 0});
    Dress(*e);
    Frames(1);
    // Placed relative to the rival because the first frame may already have moved it; the face is
    // then 0.7 ahead.
    Box("Overhang", {0, 2.5f, e->node().position().z + 1.0f}, {20, 2, 0.6f}, "Wall");
    e->forwardMoveSpeed = 15;
    e->canMoveForward = false;
    e->FixedUpdate();  // senses the overhang and starts the climb
    EXPECT_FALSE(e->canClimb);
    EXPECT_FLOAT_EQ(e->forwardMoveSpeed, e->defaultForwardMoveSpeed);
    e->forwardMoveSpeed = 15;  // boosted during the climb: the sensing keeps it
    const float y = e->node().position().y;
    // A second step during the climb must leave the 15 alone: the reset belongs to the start of a
    // climb, not to each step of it.
    e->FixedUpdate();
    EXPECT_FLOAT_EQ(e->forwardMoveSpeed, 15);
    EXPECT_FALSE(e->onFrontWall);
    EXPECT_NEAR(e->node().position().y, y, 1e-5f) << "only onFrontWall lifts a rival";
}

TEST_F(EnemyTest, RunsAlongTheCourseWhicheverWayItFaces) {
    Floor();
    Enemy* e = MakeRival({0, 0, 0});
    // Turned a quarter, its own forward axis lies along x, yet the step must still move it 8 *
    // 0.02 = 0.16 along world z.
    e->node().SetLocalEuler({0, 90, 0});
    Frames(1);
    const glm::vec3 start = e->node().position();
    e->FixedUpdate();
    const glm::vec3 d = e->node().position() - start;
    EXPECT_NEAR(d.z, 8 * 0.02f, 1e-5f);
    EXPECT_NEAR(d.x, 0, 1e-5f);
}

// Navigation: a rival in the air with a target platform beside it.
class NavigationTest : public EnemyTest {
  protected:
    Enemy* e = nullptr;
    engine::Node* target = nullptr;
    // The wall's face is at x = -0.7, within reach of the left ray, and it spans y -5 to 25, so it
    // covers the start height of 20. Zero forward speed keeps the target 10 ahead, and both
    // smoothing values at 1 remove gradual blending, so results can be compared after a few
    // frames.
    void Launch(float side, bool withFloor = false, bool wall = false) {
        if (withFloor) Floor();
        if (wall) Wall({-1.2f, 10, 0}, {1, 30, 40});
        e = MakeRival({0, withFloor ? 0.0f : 20.0f, 0});
        Dress(*e);
        e->canMove = true;
        e->forwardMoveSpeed = 0;
        e->smoothTranslation = 1;
        e->rotationSmoothing = 1;
        target = scene->CreateNode("Platform");
        target->SetPosition(e->node().position() + glm::vec3(side, 0, 10));
        e->nearestPlatform = target;
        Frames(1);
    }
    // Keeps the target at `side` while the rival falls.
    void Follow(int frames, float side) {
        for (int i = 0; i < frames; ++i) {
            // Set again before each frame, since a push would otherwise close the gap and change
            // the case under test.
            target->SetPosition(e->node().position() + glm::vec3(side, 0, 10));
            Frames(1);
        }
    }
};

TEST_F(NavigationTest, PushesOnlyBeyondOneUnitAside) {
    struct Case {
        float side;
        // The limit itself does not push: 1.0 gives no speed, 1.01 does. The sign is the expected
        // direction along x.
        float sign;
    } cases[] = {{1.0f, 0}, {-1.0f, 0}, {1.01f, 1}, {-1.5f, -1}, {0.3f, 0}};
    for (const Case& c : cases) {
        scene = &engine.NewScene("Race", 2);
        // It belonged to the scene just replaced.
        host = nullptr;
        Launch(c.side);
        Follow(10, c.side);  // past the 0.1 s delay
        const float vx = Velocity(*e).x;
        if (c.sign == 0)
            EXPECT_FLOAT_EQ(vx, 0) << c.side;
        else
            EXPECT_GT(vx * c.sign, 0) << c.side;
    }
}

TEST_F(NavigationTest, ThePushStraightensOrLeansTheBody) {
    Launch(1.0f);
    e->playerBody->SetLocalRotation(engine::EulerDegrees({0, 30, 0}));
    Follow(8, 1.0f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(e->playerBody->localRotation(), glm::quat(1, 0, 0, 0))), 1,
                1e-5f);
    Follow(8, 3.0f);
    EXPECT_NEAR(std::abs(glm::dot(e->playerBody->localRotation(), e->rightRotationTarget)), 1,
                1e-5f);
}

TEST_F(NavigationTest, SidewaysSpeedStaysWithinFour) {
    Launch(30.0f);
    e->jumpStrength = 50;
    Follow(40, 30.0f);
    EXPECT_LE(Velocity(*e).x, 4.0f + 1e-4f);
    // The lower bound shows that the oversized strength really drove the rival close to the limit,
    // so the cap is what holds it.
    EXPECT_GT(Velocity(*e).x, 3.0f);
}

TEST_F(NavigationTest, NoPushOnTheGroundOrOnAWall) {
    // 5 units aside is well beyond the one-unit limit, so only the contact can be what stops the
    // push.
    Launch(5.0f, /*withFloor=*/true);
    Follow(20, 5.0f);
    EXPECT_TRUE(e->grounded);
    EXPECT_NEAR(Velocity(*e).x, 0, 1e-3f) << "on the ground";

    scene = &engine.NewScene("Race", 2);
    Launch(5.0f, false, /*wall=*/true);
    Follow(20, 5.0f);
    EXPECT_TRUE(e->onLeftWall);
    EXPECT_FALSE(e->grounded);
    EXPECT_NEAR(Velocity(*e).x, 0, 1e-3f) << "on a wall";
}

TEST_F(NavigationTest, WithoutATargetItNeverSteers) {
    Launch(5.0f);
    // Cleared only after the launch frame; the 20 frames then outlast the delay before steering.
    e->nearestPlatform = nullptr;
    Frames(20);
    EXPECT_FLOAT_EQ(Velocity(*e).x, 0);
}

TEST_F(EnemyTest, RunnersPassThroughEachOtherAfterTheFirstTouch) {
    Floor();
    Enemy* a = MakeRival({0, 0, 0}, nullptr, "A");
    PlayerScript* p = MakePlayer({0, 0, 3});
    a->forwardMoveSpeed = 10;
    p->canMove = false;
    Frames(1);
    auto& physics = engine::Physics(*a);
    // Ignoring is set up by the touch and not at creation, so the pair still collides while 3
    // units apart.
    EXPECT_FALSE(physics.IsIgnoringCollision(*a->playerCollider, *p->playerCollider));
    Seconds(1.0f);
    EXPECT_TRUE(physics.IsIgnoringCollision(*a->playerCollider, *p->playerCollider));
    EXPECT_GT(a->node().position().z, p->node().position().z + 1) << "passed through";
}

TEST_F(EnemyTest, AfterTheEndLeavingTheGroundNoLongerAllowsNavigation) {
    GameManager* gm = RaceFlags();
    Enemy* e = MakeRival({0, 20, 0});
    Frames(1);
    EXPECT_TRUE(e->canNavigate);
    gm->gameEnded = true;
    // While the race runs, being airborne sets this flag. Once the race has ended it must stay as
    // it was left.
    e->canNavigate = false;
    Frames(1);
    EXPECT_FALSE(e->canNavigate);
}

}  // namespace
}  // namespace game::test
