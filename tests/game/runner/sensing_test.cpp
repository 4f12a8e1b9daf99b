/*
 * Checks what the runner's rays detect and what follows from it: contact flags, the direction of
 * the next jump, the clamped fall beside a wall, the start of a climb and the landing puff. A test
 * builds its scenery first, then places the runner, because placing runs one frame that already
 * senses. Most then call the state check directly to look at a single pass. The last test covers
 * the reset of boosted values.
 */
#include "engine/fx/trail_renderer.h"
#include "game/common/anim_params.h"
#include "tests/game/common/race_fixture.h"

namespace game::test {
namespace {

// A runner held still (no forward running) so each step senses one place.
class SensingTest : public RaceFixture {
  protected:
    PlayerScript* p = nullptr;
    engine::Animator* anim = nullptr;

    void Place(glm::vec3 feet) {
        p = MakePlayer(feet);
        p->canMove = false;
        anim = Dress(*p);
        Frames(1);
    }
};

// Ground, left and right are written in that order and each hit replaces the direction before it,
// so the right wall wins over both. The sideways part points away from the wall.
TEST_F(SensingTest, ForceDirectionFollowsTheLastRayThatHit) {
    struct Case {
        const char* name;
        bool floor, left, right;
        glm::vec3 expected;
    } cases[] = {
        {"ground only", true, false, false, {0, 1, 0}},
        {"left wall", true, true, false, {0.2f, 1, 0}},
        {"right wall", true, false, true, {-0.2f, 1, 0}},
        {"both walls: the right wins", true, true, true, {-0.2f, 1, 0}},
        {"both walls in the air", false, true, true, {-0.2f, 1, 0}},
    };
    for (const Case& c : cases) {
        scene = &engine.NewScene("Race", 2);
        if (c.floor) Floor();
        if (c.left) Wall({-1.2f, 4, 0}, {1, 12, 6});  // face at x = -0.7
        if (c.right) Wall({1.2f, 4, 0}, {1, 12, 6});
        // In the air the feet are at 5, inside the walls' span of y -2 to 10.
        Place({0, c.floor ? 0.0f : 5.0f, 0});
        // A value no ray produces, so a match shows that this very call wrote the direction.
        p->forceDirection = {9, 9, 9};
        p->CheckPlayerState();
        EXPECT_EQ(p->forceDirection, c.expected) << c.name;
        EXPECT_EQ(p->onLeftWall, c.left) << c.name;
        EXPECT_EQ(p->onRightWall, c.right) << c.name;
        EXPECT_EQ(anim->GetBool(anim::kLeftWall), c.left) << c.name;
        EXPECT_EQ(anim->GetBool(anim::kRightWall), c.right) << c.name;
    }
}

TEST_F(SensingTest, NothingHitKeepsTheLastDirection) {
    Place({0, 20, 0});
    // Jump pushes along this direction, so a runner that has just lost its wall still carries the
    // push away from it.
    p->forceDirection = {0.2f, 1, 0};
    p->CheckPlayerState();
    EXPECT_EQ(p->forceDirection, glm::vec3(0.2f, 1, 0));
    EXPECT_FALSE(p->grounded || p->onLeftWall || p->onRightWall || p->onFrontWall);
}

TEST_F(SensingTest, BesideAWallOnlyTheAirborneFallIsClamped) {
    struct Case {
        const char* name;
        // Airborne beside a wall, vertical speed is held between -3 and 30: -8 becomes -3, 40
        // becomes 30, and -2 lies inside and is kept.
        float feetY, vy, expected;
    } cases[] = {
        {"airborne falling fast", 5, -8, -3},
        {"airborne rising fast", 5, 40, 30},
        {"airborne slow fall kept", 5, -2, -2},
        {"on the ground: no clamp", 0, -8, -8},
    };
    for (const Case& c : cases) {
        scene = &engine.NewScene("Race", 2);
        Floor();
        Wall({-1.2f, 3, 0}, {1, 10, 6});
        Place({0, c.feetY, 0});
        // Set after the placing frame, so the check sees exactly these numbers; x and z must come
        // out unchanged.
        p->playerRigidbody->SetVelocity({1, c.vy, 2});
        p->CheckPlayerState();
        glm::vec3 v = Velocity(*p);
        EXPECT_FLOAT_EQ(v.y, c.expected) << c.name;
        EXPECT_FLOAT_EQ(v.x, 1) << c.name;
        EXPECT_FLOAT_EQ(v.z, 2) << c.name;
    }
}

TEST_F(SensingTest, ALowWallMeetsOnlyTheLowerRayAndStartsNoClimb) {
    Floor();
    Wall({0, 0.2f, 1.0f}, {4, 0.4f, 0.6f});  // 0.4 high, face at z = 0.7
    Place({0, 0, 0});
    p->CheckPlayerState();
    EXPECT_TRUE(p->onFrontWall);
    EXPECT_FALSE(p->onFrontWallSecondary);
    // The animator flag does not follow onFrontWall here: the lower ray alone leaves it false.
    EXPECT_FALSE(anim->GetBool(anim::kFrontWall));
    EXPECT_TRUE(p->canClimb);
    EXPECT_EQ(p->forceDirection, glm::vec3(0, 1, 0));
}

TEST_F(SensingTest, AnOverhangMeetsOnlyTheUpperRayAndStartsAClimb) {
    Floor();
    Wall({0, 2.5f, 1.0f}, {4, 2, 0.6f});  // from y 1.5 up: above the lower ray
    Place({0, 0, 0});                     // its first step sensed the overhang
    EXPECT_FALSE(p->canClimb) << "climbing";
    // The upper ray alone starts the climb, which sets onFrontWall itself although the lower ray
    // passes beneath the overhang.
    EXPECT_TRUE(p->onFrontWallSecondary);
    EXPECT_TRUE(p->onFrontWall) << "set by the climb";
    EXPECT_FALSE(p->canMoveForward);
    EXPECT_FALSE(p->playerRigidbody->useGravity);
    EXPECT_TRUE(anim->GetBool(anim::kFrontWall));
}

TEST_F(SensingTest, LandingPuffWaitsForTheStartThenPlaysOncePerLanding) {
    Floor();
    Place({0, 0, 0});
    p->landPuff = Emitter(*p, "LandPuff");
    // The flags begin with the race not started, which holds back the puff even though the runner
    // stands on the ground.
    GameManager* gm = RaceFlags();
    int plays = 0;
    auto count = [&] {
        if (p->landPuff->isPlaying() && !p->canPuff) ++plays;
    };
    Frames(10);
    count();
    EXPECT_EQ(plays, 0) << "standing on the start line before the race";
    EXPECT_TRUE(p->canPuff);

    gm->gameStarted = true;
    Frames(1);
    // canPuff is the guard: true while a puff is still due, false once it has played for this
    // landing.
    EXPECT_FALSE(p->canPuff) << "the first step after the start plays it";
    EXPECT_TRUE(p->landPuff->isPlaying());
    // Stopped and cleared, so that a second puff on the same landing would show as playing again.
    p->landPuff->Stop(true, engine::StopBehavior::StopEmittingAndClear);
    Frames(20);
    EXPECT_FALSE(p->landPuff->isPlaying()) << "never twice on one landing";

    // Take off and land again: one more puff.
    p->playerRigidbody->SetVelocity({0, 4, 0});
    // 8 frames are 0.16 s, so a runner sent up at 4 units per second is still in the air.
    Frames(8);
    EXPECT_TRUE(p->canPuff) << "in the air the guard is free again";
    // Another 1.2 s, long enough to come down and land.
    Frames(60);
    EXPECT_TRUE(p->grounded);
    EXPECT_FALSE(p->canPuff);
    EXPECT_TRUE(p->landPuff->isPlaying());
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(SensingTest, TheResetGivesBackTheDefaultsAndHidesTheSpeedEffects) {
    Floor();
    Place({0, 0, 0});
    p->speedEffect = Emitter(*p, "SpeedLines");
    // The trail gets a child node of its own because the reset hides it by switching off the whole
    // node.
    engine::Node* trail = scene->CreateNode("Trail", &p->node());
    p->trailEffect = trail->AddComponent<engine::TrailRenderer>();
    // Boosted by obstacles.
    p->forwardMoveSpeed = 14;
    p->jumpStrength = 11;
    p->strafeSpeed = 9;
    p->obstaclesJumpStrength = 9;
    anim->speed = 2.1f;
    p->speedEffect->Play();
    // Particles have to exist beforehand, or the zero count after the reset would prove nothing.
    p->speedEffect->Emit(5);
    ASSERT_GT(p->speedEffect->particleCount(), 0);

    p->ResetMovementValues();
    EXPECT_FLOAT_EQ(p->forwardMoveSpeed, 8);
    EXPECT_FLOAT_EQ(p->jumpStrength, 7);
    EXPECT_FLOAT_EQ(p->strafeSpeed, 6);
    EXPECT_FLOAT_EQ(p->obstaclesJumpStrength, 9) << "not a boosted value";
    EXPECT_FLOAT_EQ(anim->speed, 1.2f);
    EXPECT_EQ(p->speedEffect->particleCount(), 0);
    EXPECT_FALSE(p->speedEffect->isEmitting());
    // With room for no particles the effect stays invisible, even if played, until something
    // raises the limit again.
    EXPECT_EQ(p->speedEffect->main.maxParticles, 0);
    EXPECT_FALSE(trail->activeSelf());
}

}  // namespace
}  // namespace game::test
