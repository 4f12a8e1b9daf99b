/*
 * Checks the moves a runner performs as sequences, and the climb up a wall. Each move is started
 * on a separate host component, triggers its animation at once, and clears a guard flag that
 * refuses a restart until its wait is over. The guards overlap: a vault also holds back jumps. The
 * climb tests instead let the runner reach a wall by itself and watch canClimb, which is false
 * while a climb is in progress.
 */
#include "game/common/anim_params.h"
#include "tests/game/common/race_fixture.h"

namespace game::test {
namespace {

class MovesTest : public RaceFixture {
  protected:
    PlayerScript* p = nullptr;
    engine::Animator* anim = nullptr;
    engine::Component* host = nullptr;  // a course element would host its moves

    void Place(glm::vec3 feet = {0, 0, 0}) {
        Floor();
        p = MakePlayer(feet);
        // Held still, so that a test sees only what the move itself does.
        p->canMove = false;
        anim = Dress(*p);
        host = scene->CreateNode("Obstacle")->AddComponent<engine::Component>();
        Frames(1);
    }
};

struct MoveCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    engine::Sequence (*move)(Runner&);
    const char* trigger;
    float wait;
};

TEST_F(MovesTest, EachMoveIgnoresARestartUntilItsWaitIsOver) {
    const MoveCase cases[] = {
        {"Jump", [](Runner& r) { return r.Jump(); }, "Jump", 0.1f},
        {"JumpOverObstacles", [](Runner& r) { return r.JumpOverObstacles(); }, "JumpOverObstacles",
         0.3f},
        {"PerformSlide", [](Runner& r) { return r.PerformSlide(); }, "Slide", 0.5f},
        {"Vault", [](Runner& r) { return r.Vault(); }, "Vault", 0.3f},
    };
    for (const MoveCase& c : cases) {
        scene = &engine.NewScene("Race", 2);
        Place({0, 10, 0});  // in the air: nothing of the course interferes
        // A sequence runs up to its first wait as soon as it starts, so the trigger is counted
        // without a frame.
        host->StartSequence(c.move(*p));
        host->StartSequence(c.move(*p));  // the same frame: refused
        EXPECT_EQ(anim->TriggerCount(c.trigger), 1) << c.name;
        // Checked 0.04 s before the wait ends and 0.02 s after it; for a jump that is 0.06 s and
        // 0.12 s. The refused starts must not prolong the wait.
        Seconds(c.wait - 0.04f);
        host->StartSequence(c.move(*p));
        EXPECT_EQ(anim->TriggerCount(c.trigger), 1) << c.name << " still in its wait";
        Seconds(0.06f);
        host->StartSequence(c.move(*p));
        EXPECT_EQ(anim->TriggerCount(c.trigger), 2) << c.name << " after its wait";
    }
}

TEST_F(MovesTest, AVaultGoesDuringAJumpAndBlocksJumpsWhileItRuns) {
    Place({0, 10, 0});
    host->StartSequence(p->Jump());
    host->StartSequence(p->Vault());
    EXPECT_EQ(anim->TriggerCount(anim::kVault), 1) << "a vault checks only canVault";
    EXPECT_FALSE(p->canJump);

    // Longer than the jump's 0.1 s and the vault's 0.3 s, so all guards are free before the vault
    // starts alone.
    Seconds(0.4f);
    host->StartSequence(p->Vault());
    host->StartSequence(p->Jump());  // refused: the vault holds canJump
    host->StartSequence(p->JumpOverObstacles());
    EXPECT_EQ(anim->TriggerCount(anim::kJump), 1);
    EXPECT_EQ(anim->TriggerCount(anim::kJumpOverObstacles), 0);
    // Just past the vault's 0.3 s, when canJump is given back.
    Seconds(0.32f);
    host->StartSequence(p->Jump());
    EXPECT_EQ(anim->TriggerCount(anim::kJump), 2);
}

TEST_F(MovesTest, AJumpPushesAlongForceDirectionFromRest) {
    Place({0, 10, 0});
    // An arbitrary velocity that must vanish: the jump starts from rest, so neither the fall nor
    // the drift is added to it.
    p->playerRigidbody->SetVelocity({5, -9, 3});
    p->forceDirection = {0.2f, 1, 0};  // off a left wall: away to the right
    host->StartSequence(p->Jump());
    const glm::vec3 v = Velocity(*p);
    // The direction is scaled as it stands, not normalised: 0.2 * 7 = 1.4 sideways and the full 7
    // upward.
    EXPECT_NEAR(v.x, 0.2f * 7, 1e-4f);
    EXPECT_NEAR(v.y, 7, 1e-4f);
    EXPECT_NEAR(v.z, 0, 1e-4f);
    EXPECT_FALSE(p->grounded);
    EXPECT_FALSE(anim->GetBool(anim::kGrounded));
}

TEST_F(MovesTest, ABoostedJumpStrengthIsSpentByOneJumpALowerOneStays) {
    Place({0, 10, 0});
    p->jumpStrength = 12;  // a booster raised it
    p->forceDirection = {0, 1, 0};
    host->StartSequence(p->Jump());
    EXPECT_NEAR(Velocity(*p).y, 12, 1e-4f);
    // The raised value stays during the wait and falls back to the default when the wait is over.
    EXPECT_FLOAT_EQ(p->jumpStrength, 12);
    Seconds(0.12f);
    EXPECT_FLOAT_EQ(p->jumpStrength, p->defaultJumpStrength);

    // Below the default of 7, so the return to the default does not apply and the value is kept.
    p->jumpStrength = 4;
    host->StartSequence(p->Jump());
    Seconds(0.12f);
    EXPECT_FLOAT_EQ(p->jumpStrength, 4);
}

TEST_F(MovesTest, AVaultKeepsTheVelocityAndAddsThree) {
    Place({0, 10, 0});
    p->playerRigidbody->SetVelocity({0, -2, 8});
    p->forceDirection = {0, 1, 0};
    host->StartSequence(p->Vault());
    // Unlike a jump, the vault adds to the present velocity: -2 + 3 = 1, with the forward 8
    // untouched.
    EXPECT_NEAR(Velocity(*p).y, 1, 1e-4f);
    EXPECT_NEAR(Velocity(*p).z, 8, 1e-4f);
}

TEST_F(MovesTest, AMoveHostedByACourseElementStopsWithIt) {
    Place({0, 10, 0});
    host->StartSequence(p->PerformSlide());
    // Disabling the host stops the sequence in its wait, so the part that would set the guard
    // again is not reached, even after twice the 0.5 s wait.
    host->SetEnabled(false);
    Seconds(1);
    EXPECT_FALSE(p->canSlide) << "its guard stays cleared";
}

// A wall 3 units high right in front of a runner that runs.
class ClimbTest : public RaceFixture {
  protected:
    PlayerScript* p = nullptr;
    engine::Animator* anim = nullptr;
    void SetUp() override {
        RaceFixture::SetUp();
        Floor();
        Box("Top", {0, 1.5f, 11}, {6, 3, 20}, "Wall");  // face at z = 1
        p = MakePlayer({0, 0, 0});
        anim = Dress(*p);
        Frames(1);
    }
};

TEST_F(ClimbTest, AClimbRisesAtUpMoveSpeedWithTheDefaultsBack) {
    p->forwardMoveSpeed = 14;  // boosted
    p->strafeSpeed = 9;
    // The runner has to cover the distance to the wall first; the limit of 30 frames keeps a
    // missed wall from looping forever.
    for (int i = 0; i < 30 && p->canClimb; ++i) Frames(1);
    ASSERT_FALSE(p->canClimb) << "the upper ray found the wall";
    EXPECT_FALSE(p->canMoveForward);
    EXPECT_FALSE(p->playerRigidbody->useGravity);
    EXPECT_FLOAT_EQ(p->forwardMoveSpeed, p->defaultForwardMoveSpeed) << "the climb reset it";
    EXPECT_FLOAT_EQ(p->strafeSpeed, p->defaultStrafeSpeed) << "the reset wins over the climb's 2";
    const float y = p->node().position().y;
    Frames(5);
    // 5 frames at 5 units per second and 0.02 s each make 0.5 units.
    EXPECT_NEAR(p->node().position().y - y, 5 * 5 * 0.02f, 0.02f);
}

TEST_F(ClimbTest, AClimbThatReachesTheTopIsLiftedHalfAUnitAndJumpsOver) {
    float yAfterStep = 0;
    // Records the height after the physics step, so that what the end of the climb adds in the
    // same frame can be measured apart.
    engine.onFixedStep = [&] { yAfterStep = p->node().position().y; };
    bool topped = false;
    for (int i = 0; i < 200 && !topped; ++i) {
        // Read before the frame: the climb ended in this frame if canClimb was false before it and
        // is true after.
        const bool climbing = !p->canClimb;
        Frames(1);
        if (climbing && p->canClimb) {
            topped = true;
            // The frame's step lifted it; the climb's end then adds 0.5 and the leap.
            EXPECT_NEAR(p->node().position().y - yAfterStep, 0.5f, 1e-4f);
            EXPECT_NEAR(Velocity(*p).y, 8, 1e-3f);
            EXPECT_EQ(anim->TriggerCount(anim::kJumpOverObstacles), 1);
            // The end undoes what the start of the climb set: the animator flag, the gravity and
            // the forward running.
            EXPECT_FALSE(anim->GetBool(anim::kFrontWall));
            EXPECT_TRUE(p->playerRigidbody->useGravity);
            EXPECT_TRUE(p->canMoveForward);
        }
    }
    // The checks above run only when the climb ends, so without this a climb that never did would
    // pass unnoticed.
    ASSERT_TRUE(topped);
    Seconds(1.5f);
    EXPECT_TRUE(p->grounded);
    EXPECT_GT(p->node().position().y, 3) << "runs on on top of the wall";
    EXPECT_GT(p->node().position().z, 2);
}

}  // namespace
}  // namespace game::test
