/*
 * Senses the world around a runner and supplies the motion and animation helpers that its timed
 * moves and subclasses build on. CheckPlayerState turns five ray casts into contact flags and a
 * jump direction, and starts climbs and landing puffs; the moves read those flags, and some of
 * their waits end when a later sensing changes them. Update probes ahead separately and starts
 * jumps. StartRunner has to run first, because sensing and moves use the rigidbody it fetches. The
 * animator and the model node may still be absent, and the helpers that touch them then do
 * nothing.
 */
#include "game/runner/runner.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/common/anim_params.h"
#include "game/race/game_manager.h"

namespace game {

namespace {
constexpr glm::vec3 kUp{0, 1, 0};
// Jumps off a side wall push away from it; the vectors are left unnormalised.
constexpr glm::vec3 kAwayFromLeftWall{0.2f, 1, 0};
// With a strength of 10 this gives 10 up and 2 towards -X, so pushing off a wall costs no height.
constexpr glm::vec3 kAwayFromRightWall{-0.2f, 1, 0};
}  // namespace

Runner::Runner(const RunnerRules& rules)
    : animatorGrounded(engine::Animator::StringToHash(anim::kGrounded)),
      animatorLeftWall(engine::Animator::StringToHash(anim::kLeftWall)),
      animatorRightWall(engine::Animator::StringToHash(anim::kRightWall)),
      animatorFrontWall(engine::Animator::StringToHash(anim::kFrontWall)),
      animatorJump(engine::Animator::StringToHash(anim::kJump)),
      animatorSlide(engine::Animator::StringToHash(anim::kSlide)),
      rules_(rules) {}

void Runner::StartRunner() {
    playerRigidbody = node().GetComponent<engine::Rigidbody>();
    playerCollider = node().GetComponent<engine::CapsuleCollider>();
    leftRotationTarget = engine::EulerDegrees({0, -45, 0});
    rightRotationTarget = engine::EulerDegrees({0, 45, 0});
    // Taken before boosts or obstacles change the values. Running this again after a boost would
    // make the boosted value the one ResetMovementValues returns to.
    defaultForwardMoveSpeed = forwardMoveSpeed;
    defaultJumpStrength = jumpStrength;
}

// ---- sensing -------------------------------------------------------------

bool Runner::Ray(glm::vec3 origin, glm::vec3 dir, float length) const {
    return engine::Physics(*this).Raycast(origin, dir, length, environment);
}

// A scene without a GameManager counts as not started, so landings there raise no puff.
bool Runner::RaceStarted() const {
    return GameManager::Instance && GameManager::Instance->gameStarted;
}

// Limits only the vertical speed: a fall of -8 becomes -3, a rise of 5 stays, and the sideways
// parts are kept.
void Runner::ClampWallFall() {
    glm::vec3 v = playerRigidbody->velocity();
    v.y = std::clamp(v.y, kWallFallLimit, kWallRiseLimit);
    playerRigidbody->SetVelocity(v);
}

// The order of the tests decides forceDirection, as each later contact overwrites the earlier:
// front, ground, left wall, right wall. A grounded runner beside a left wall therefore still jumps
// away from it. With no contact at all the last direction stays in force.
void Runner::CheckPlayerState() {
    engine::Node* low = lowerRayOrigin();
    const glm::vec3 forward = node().forward();
    const glm::vec3 self = node().position();

    // Front rays. Both only say "up" to the jumps; the upper one starts a climb.
    onFrontWall = Ray(low->position(), forward, raycastMaxDistance);
    if (onFrontWall) forceDirection = kUp;
    if (Ray(raycastPositionTop->position(), forward, raycastMaxDistance)) {
        // Set before the climb is started, because under the upper-ray rule ClimbUp waits for this
        // flag to clear, and a stale false could end the climb at once.
        onFrontWallSecondary = true;
        forceDirection = kUp;
        SetBool(animatorFrontWall, true);
        StartSequence(ClimbUp());  // its guard lets only the first start act
        OnClimbSensed();
    } else {
        onFrontWallSecondary = false;
        SetBool(animatorFrontWall, false);
    }

    // Ground.
    float groundLength = rules_.groundRayFullLength ? raycastMaxDistance : kGroundRayLength;
    if (Ray(low->position(), -node().up(), groundLength)) {
        grounded = true;
        OnGroundSensed(true);
        forceDirection = kUp;
        SetBool(animatorGrounded, true);
        if (RaceStarted()) StartSequence(LandPuff());  // one per landing, by its guard
    } else {
        grounded = false;
        OnGroundSensed(false);
        SetBool(animatorGrounded, false);
    }

    // Side walls: in the air they slow the fall (wall running). The right
    // wall is tested last, so it wins the jump direction.
    if (Ray(self, -node().right(), raycastMaxDistance)) {
        onLeftWall = true;
        if (!grounded) ClampWallFall();
        SetBool(animatorLeftWall, true);
        forceDirection = kAwayFromLeftWall;
    } else {
        onLeftWall = false;
        SetBool(animatorLeftWall, false);
    }
    if (Ray(self, node().right(), raycastMaxDistance)) {
        onRightWall = true;
        SetBool(animatorRightWall, true);
        if (!grounded) ClampWallFall();
        forceDirection = kAwayFromRightWall;
    } else {
        onRightWall = false;
        SetBool(animatorRightWall, false);
    }
}

// grounded comes from the last sensing and is cleared by Jump itself. If the ground ray still hits
// just after take-off, Jump's canJump guard stops a second impulse during jumpWait.
void Runner::Update() {
    // The jump probe: an obstacle close ahead of a grounded runner.
    if (Ray(lowerRayOrigin()->position(), node().forward(), kJumpProbeLength) && grounded)
        StartSequence(Jump());
}

// ---- motion --------------------------------------------------------------

void Runner::MoveForward() {
    // Along the course, whichever way the root faces.
    node().Translate({0, 0, forwardMoveSpeed * engine().clock.fixedDeltaTime});
}

// The velocity is cleared on every step so that leftover physics motion does not add to the lift.
// At an upMoveSpeed of 5 and a step of 0.02 s the runner rises 0.1 units.
void Runner::MoveUp() {
    playerRigidbody->SetVelocity(glm::vec3(0));
    node().Translate(node().up() * upMoveSpeed * engine().clock.fixedDeltaTime);
}

void Runner::TurnBody(glm::quat target, bool local) {
    engine::Node* body = playerBody.get();
    if (!body) return;  // no model spawned yet
    // The fraction applies to the angle still left, so the turn slows as it nears the target: at
    // 0.1, a turn from 0 to 45 degrees goes to 4.5, then 8.55.
    glm::quat q = glm::slerp(body->rotation(), target, rotationSmoothing);
    if (local)
        body->SetLocalRotation(q);
    else
        body->SetRotation(q);
}

// Also drops a jump boost that has not been spent yet. The climbing speed and the jump-over
// strength are left alone.
void Runner::ResetMovementValues() {
    forwardMoveSpeed = defaultForwardMoveSpeed;
    jumpStrength = defaultJumpStrength;
    if (auto* a = playerAnimator.get()) a->speed = anim::kModelPlaybackSpeed;
}

// ---- animation -----------------------------------------------------------

void Runner::SetBool(int id, bool v) {
    if (auto* a = playerAnimator.get()) a->SetBool(id, v);
}

// A trigger fired while there is no animator is lost. The contact booleans recover by themselves,
// since each sensing sets them again.
void Runner::SetTrigger(int id) {
    if (auto* a = playerAnimator.get()) a->SetTrigger(id);
}

void Runner::SetTrigger(std::string_view name) {
    if (auto* a = playerAnimator.get()) a->SetTrigger(name);
}

}  // namespace game
