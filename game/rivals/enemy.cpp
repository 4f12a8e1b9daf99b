#include "game/rivals/enemy.h"

#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/common/anim_params.h"
#include "game/common/tags.h"
#include "game/race/game_manager.h"

namespace game {

Enemy::Enemy() : Runner(kRules) {}

void Enemy::Start() {
    StartRunner();
    // The model may not be spawned yet; the race start sets "CanRun" anyway.
    if (canMove)
        if (auto* a = playerAnimator.get()) a->SetBool(anim::kCanRun, true);
}

void Enemy::FixedUpdate() {
    CheckPlayerState();
    // Cheap to refuse here what the correction would refuse at its start.
    if (nearestPlatform && canMove) StartSequence(NavigateToNextPlatform());
    if (canMoveForward && canMove) MoveForward();
    if (grounded || onFrontWall || onRightWall || onLeftWall) {
        TurnBody(glm::quat{1, 0, 0, 0}, true);
        // Only the lower front ray lifts a rival.
        if (onFrontWall && canMove) MoveUp();
    }
}

void Enemy::OnGroundSensed(bool hit) {
    if (hit)
        canNavigate = false;
    else if (!(GameManager::Instance && GameManager::Instance->gameEnded))
        canNavigate = true;
}

void Enemy::OnTakeOff() {
    canNavigate = true;
}

void Enemy::OnClimbBegin() {
    ResetMovementValues();
}

void Enemy::OnCollisionEnter(engine::Collision& c) {
    // Runners pass through each other after their first touch.
    if (c.collider && IsRunnerTag(c.collider->node().tag) && playerCollider)
        engine::Physics(*this).IgnoreCollision(*playerCollider, *c.collider);
}

}  // namespace game
