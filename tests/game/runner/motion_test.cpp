/*
 * Checks how the player moves in a physics step: forward running, sideways shift, lean of the
 * model, air time and the lift at a low wall. Most tests place a dressed runner on a floor, script
 * the stick and keys, then call the fixed update directly and compare positions before and after.
 * Scenery beside the runner is built before the runner is placed, so its first frame already
 * senses it.
 */
#include "engine/ui/widget.h"
#include "tests/game/common/race_fixture.h"

namespace game::test {
namespace {

class MotionTest : public RaceFixture {
  protected:
    PlayerScript* p = nullptr;

    void Place(glm::vec3 feet = {0, 0, 0}) {
        Floor();
        p = MakePlayer(feet);
        Dress(*p);
        Frames(1);
    }
    // Stick and keys are separate inputs whose shifts add up, so a test sets both and leaves no
    // value over from an earlier case.
    void Steer(float stick, float keys) {
        engine.input.stickScripted = true;
        engine.input.scriptedStick = stick;
        engine.input.SetAxis("Horizontal", keys);
    }
    // The sideways shift of one physics step.
    float StepShiftX() {
        // Calling the step directly leaves out the engine's own frame, so the difference is what
        // the script itself moved.
        const float x = p->node().position().x;
        p->FixedUpdate();
        return p->node().position().x - x;
    }
};

TEST_F(MotionTest, RunsForwardAtItsOwnSpeedOnlyWhenItMayMove) {
    Place();
    p->forwardMoveSpeed = 10;
    float z = p->node().position().z;
    p->FixedUpdate();
    EXPECT_NEAR(p->node().position().z - z, 10 * 0.02f, 1e-5f);
    p->canMove = false;
    z = p->node().position().z;
    p->FixedUpdate();
    EXPECT_NEAR(p->node().position().z - z, 0, 1e-6f);
}

TEST_F(MotionTest, SidewaysShiftFromStickKeysWallsAndCanMove) {
    // 6 * 0.02 = 0.12 units; stick and keys together give 0.24.
    const float full = 6 * 0.02f;  // strafeSpeed × Δ
    struct Case {
        const char* name;
        float stick, keys;
        bool canMove;
        int wall;  // -1 left, 1 right, 0 none
        float expected;
    } cases[] = {
        {"stick full left", -1, 0, true, 0, -full},
        {"stick and keys full left: twice as far", -1, -1, true, 0, -2 * full},
        // Held at the start, paused or finished, the runner stays put.
        {"keys with canMove false do not shift", 0, -1, false, 0, 0},
        {"stick with canMove false does not", 1, 0, false, 0, 0},
        {"right wall, canMove false, stick away", -1, -1, false, 1, 0},
        {"left wall, canMove false, keys away", 0, 1, false, -1, 0},
        {"right wall, stick into it", 1, 1, true, 1, 0},
        {"right wall, stick away", -1, 0, true, 1, -full},
        {"left wall, keys into it", 0, -1, true, -1, 0},
        {"left wall, stick away", 1, 0, true, -1, full},
    };
    for (const Case& c : cases) {
        scene = &engine.NewScene("Race", 2);
        // Centre 1.2 aside and 1 wide, so the inner face is 0.7 from the runner on the side given
        // by the sign.
        if (c.wall) Wall({c.wall * 1.2f, 1, 0}, {1, 4, 10});
        Place();
        p->forwardMoveSpeed = 0;
        p->canMove = c.canMove;
        // Set after the placing frame, so that frame cannot shift the runner before the measured
        // step.
        Steer(c.stick, c.keys);
        EXPECT_NEAR(StepShiftX(), c.expected, 1e-5f) << c.name;
    }
}

TEST_F(MotionTest, TheModelLeansOnlyOutsideTheDeadBand) {
    Place();
    p->forwardMoveSpeed = 0;
    p->rotationSmoothing = 1;  // straight to the target
    const glm::quat none{1, 0, 0, 0};
    // The band includes its edge: 0.2 still straightens the model, 0.21 leans it fully.
    struct Case {
        float stick;
        glm::quat target;
    } cases[] = {{0.2f, none},
                 {0.21f, p->rightRotationTarget},
                 {-0.2f, none},
                 {-0.21f, p->leftRotationTarget}};
    for (const Case& c : cases) {
        // Starting 10 degrees off makes the upright cases meaningful too, since the step has to
        // turn the model back.
        p->playerBody->SetRotation(engine::EulerDegrees({0, 10, 0}));
        Steer(c.stick, 0);
        p->FixedUpdate();
        EXPECT_NEAR(std::abs(glm::dot(p->playerBody->rotation(), c.target)), 1, 1e-5f) << c.stick;
    }
}

TEST_F(MotionTest, KeysNeverTurnTheModelAndASideWallBlocksTheTurn) {
    Wall({1.2f, 1, 0}, {1, 4, 10});
    Place();
    p->forwardMoveSpeed = 0;
    // At 1 a single step would show the whole turn, so an unchanged rotation proves none was made.
    p->rotationSmoothing = 1;
    const glm::quat start = engine::EulerDegrees({0, 10, 0});
    p->playerBody->SetRotation(start);
    Steer(-1, 0);  // away from the right wall: shifts, but no turn
    p->FixedUpdate();
    EXPECT_NEAR(std::abs(glm::dot(p->playerBody->rotation(), start)), 1, 1e-5f);
}

TEST_F(MotionTest, AirTimeCountsFreeFlightAndResetsOnContact) {
    // High enough that half a second of falling stays clear of the floor.
    Place({0, 30, 0});
    p->forwardMoveSpeed = 0;
    p->playerRigidbody->SetVelocity({3, 0, 0});
    Seconds(0.5f);
    // The extra 0.02 is the one step already run while placing.
    EXPECT_NEAR(p->onAirTime, 0.5f + 0.02f, 1e-3f) << "the first step counted too";
    EXPECT_FLOAT_EQ(Velocity(*p).x, 0) << "no sideways drift in free flight";
    Seconds(3);
    EXPECT_TRUE(p->grounded);
    EXPECT_FLOAT_EQ(p->onAirTime, 0);
}

TEST_F(MotionTest, ALowWallLiftsTheRunnerEachStepWithoutAClimb) {
    Floor();
    Wall({0, 0.2f, 1.0f}, {4, 0.4f, 0.6f});
    p = MakePlayer();
    p->forwardMoveSpeed = 0;
    Frames(1);
    float y = p->node().position().y;
    p->FixedUpdate();
    // One step at 5 units per second lifts it 0.1, and canClimb stays true because the upper ray
    // passes over the wall, which is only 0.4 high.
    EXPECT_NEAR(p->node().position().y - y, 5 * 0.02f, 1e-5f);
    EXPECT_TRUE(p->canClimb);
    p->canMove = false;  // paused, before the start or finished: no lift
    y = p->node().position().y;
    p->FixedUpdate();
    EXPECT_FLOAT_EQ(p->node().position().y, y);
}

}  // namespace
}  // namespace game::test
