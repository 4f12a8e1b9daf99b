// The timed moves of every runner. Each clears its guard at its first action
// and sets it again at its last, so a move started while it runs does nothing.
#include "engine/fx/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "game/common/anim_params.h"
#include "game/runner/runner.h"

namespace game {

using engine::ForceMode;
using engine::Sequence;
using engine::WaitSeconds;
using engine::WaitUntil;

Sequence Runner::Jump() {
    if (!canJump) co_return;
    OnTakeOff();
    playerRigidbody->SetVelocity(glm::vec3(0));
    if (auto* puff = jumpPuff.get()) {
        puff->Stop();
        puff->Play();
    }
    canJump = false;
    playerRigidbody->AddForce(forceDirection * jumpStrength, ForceMode::Impulse);
    grounded = false;
    SetBool(animatorGrounded, false);
    SetTrigger(animatorJump);
    co_await WaitSeconds{rules_.jumpWait};
    // A boosted strength is spent by one jump; a lowered one stays.
    if (jumpStrength > defaultJumpStrength) jumpStrength = defaultJumpStrength;
    canJump = true;
}

Sequence Runner::JumpOverObstacles() {
    if (!canJump) co_return;
    playerRigidbody->SetVelocity(glm::vec3(0));
    canJump = false;
    playerRigidbody->AddForce(forceDirection * obstaclesJumpStrength, ForceMode::Impulse);
    grounded = false;
    SetBool(animatorGrounded, false);
    SetTrigger(anim::kJumpOverObstacles);
    co_await WaitSeconds{kJumpOverWait};
    canJump = true;
}

Sequence Runner::PerformSlide() {
    if (!canSlide) co_return;
    canSlide = false;
    SetTrigger(animatorSlide);  // the roll is the animation's; the capsule stays
    co_await WaitSeconds{kSlideWait};
    canSlide = true;
}

Sequence Runner::Vault() {
    if (!canVault) co_return;
    canVault = false;
    canJump = false;  // no jump during a vault
    SetTrigger(anim::kVault);
    playerRigidbody->AddForce(forceDirection * kVaultStrength, ForceMode::Impulse);
    co_await WaitSeconds{kVaultWait};
    canVault = true;
    canJump = true;
}

Sequence Runner::ClimbUp() {
    if (!canClimb) co_return;
    OnClimbBegin();
    playerRigidbody->SetVelocity(glm::vec3(0));
    canMoveForward = false;
    canClimb = false;
    playerRigidbody->SetUseGravity(false);
    onFrontWall = true;
    SetBool(animatorFrontWall, true);
    // Meanwhile the physics step lifts the runner at upMoveSpeed.
    if (rules_.climbEndsOnLowerRay)
        co_await WaitUntil{[this] { return !onFrontWall; }};
    else
        co_await WaitUntil{[this] { return !onFrontWallSecondary; }};
    StartSequence(JumpOverObstacles());  // over the top
    node().Translate({0, kClimbTopLift, 0});
    SetBool(animatorFrontWall, false);
    playerRigidbody->SetUseGravity(true);
    canMoveForward = true;
    canClimb = true;
    OnClimbEnd();
}

Sequence Runner::LandPuff() {
    if (!canPuff) co_return;
    canPuff = false;
    if (auto* puff = landPuff.get()) {
        puff->Stop(true, engine::StopBehavior::StopEmittingAndClear);
        puff->Play();
    }
    co_await WaitUntil{[this] { return !grounded; }};
    canPuff = true;
}

}  // namespace game
