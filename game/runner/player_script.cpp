/*
 * Drives the player's runner from the joystick and the horizontal key axis. Each fixed step reads
 * both inputs, senses the surroundings, limits the inputs by what was sensed, and then moves,
 * climbs, strafes and leans. The climb hooks switch strafeSpeed between its climbing value and the
 * default saved in Start, so Start has to run before any of them.
 */
#include "game/runner/player_script.h"

#include <algorithm>

#include "engine/app/engine.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/trail_renderer.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/widget.h"

namespace game {

PlayerScript::PlayerScript() : Runner(kRules) {}

void PlayerScript::Start() {
    StartRunner();
    frontRotationTargetLeft = engine::EulerDegrees({0, 0, 20});
    frontRotationTargetRight = engine::EulerDegrees({0, 0, -20});
    // Saved before any climb changes strafeSpeed; taken later, it could keep the climbing speed as
    // the default.
    defaultStrafeSpeed = strafeSpeed;
}

float PlayerScript::ReadStick() const {
    if (auto* j = joystick.get()) return j->Horizontal();
    // No on-screen joystick wired (a bare test course): a script may still drive the stick.
    const engine::Input& in = engine().input;
    return in.stickScripted ? in.scriptedStick : 0.0f;
}

void PlayerScript::FixedUpdate() {
    const float dt = engine().clock.fixedDeltaTime;
    float stick = ReadStick();
    float keys = engine().input.GetAxis("Horizontal");

    // Sensing comes before the wall and ground flags are used below, so the limits on steering
    // follow this step's state.
    CheckPlayerState();

    // Held at the start, paused or finished: nothing steers or lifts the runner.
    if (!canMove) {
        // Zeroed rather than returning early, so the code below still runs and Lean(0) turns the
        // body back upright.
        stick = 0;
        keys = 0;
    } else if (onRightWall) {  // against a side wall only steering away from it counts
        // On a right wall a stick of 0.6 becomes 0, while -0.6 passes unchanged.
        stick = std::clamp(stick, -1.0f, 0.0f);
        keys = std::clamp(keys, -1.0f, 0.0f);
    } else if (onLeftWall) {
        stick = std::clamp(stick, 0.0f, 1.0f);
        keys = std::clamp(keys, 0.0f, 1.0f);
    }

    if (canMoveForward && canMove) MoveForward();
    // A climb, or a step-up at a low wall.
    if ((onFrontWall || onFrontWallSecondary) && canMove) MoveUp();

    if (grounded || onRightWall || onLeftWall || onFrontWall) {
        onAirTime = 0;
    } else {
        onAirTime += dt;
        glm::vec3 v = playerRigidbody->velocity();
        // Steering still works in the air because it moves the node directly below, not through
        // this velocity.
        playerRigidbody->SetVelocity({0, v.y, v.z});  // no sideways drift in free flight
    }

    // Stick and keys add up: with strafeSpeed 5 and dt 0.02, a stick of 0.5 gives 0.05 and keys at
    // 1 give 0.1, together 0.15.
    node().Translate({strafeSpeed * dt * stick, 0, 0});
    node().Translate({strafeSpeed * dt * keys, 0, 0});
    // Only the stick leans the body; steering by keys leaves it upright.
    Lean(stick);
}

void PlayerScript::Lean(float stick) {
    glm::quat target{1, 0, 0, 0};
    const bool onSideWall = onLeftWall || onRightWall;
    // The front wall is tested first, so it wins when a side wall is touched too. On a side wall
    // alone the method returns and leaves the body's turn as it is, but a stick inside the dead
    // band still straightens it.
    if (stick < -kLeanDeadBand) {
        if (onFrontWall)
            target = frontRotationTargetLeft;
        else if (onSideWall)
            return;
        else
            target = leftRotationTarget;
    } else if (stick > kLeanDeadBand) {
        if (onFrontWall)
            target = frontRotationTargetRight;
        else if (onSideWall)
            return;
        else
            target = rightRotationTarget;
    }
    TurnBody(target, false);
}

void PlayerScript::ResetMovementValues() {
    strafeSpeed = defaultStrafeSpeed;
    Runner::ResetMovementValues();
    if (auto* fx = speedEffect.get()) {
        fx->Stop(true, engine::StopBehavior::StopEmittingAndClear);
        // With a limit of 0 the effect can show no new particles until something raises it again.
        fx->main.maxParticles = 0;
    }
    if (auto* trail = trailEffect.get()) trail->node().SetActive(false);
}

void PlayerScript::OnClimbSensed() {
    // This puts strafeSpeed back to the default, so it has to come before OnClimbBegin; afterwards
    // it would undo the climbing speed.
    ResetMovementValues();
}

void PlayerScript::OnClimbBegin() {
    strafeSpeed = kClimbStrafeSpeed;
}

void PlayerScript::OnClimbEnd() {
    strafeSpeed = defaultStrafeSpeed;
}

}  // namespace game
