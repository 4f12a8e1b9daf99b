// The rival's only steering: while airborne, a sideways push towards the
// target platform of the last checkpoint, growing with the distance to it.
#include <algorithm>

#include "engine/app/engine.h"
#include "engine/physics/rigidbody.h"
#include "game/rivals/enemy.h"

namespace game {

engine::Sequence Enemy::NavigateToNextPlatform() {
    if (!nearestPlatform || !canMove) co_return;
    co_await engine::WaitSeconds{kNavigateDelay};
    if (!canNavigate || onLeftWall || onRightWall || onFrontWall) co_return;
    engine::Node* target = nearestPlatform.get();
    if (!target) co_return;  // the platform went while we waited

    const glm::vec3 targetPosition = target->position();
    const float side = node().InverseTransformPoint(targetPosition).x;
    const float distance = glm::length(targetPosition - node().position());
    glm::vec3 direction;
    if (side < -kNavigateDeadBand) {
        TurnBody(leftRotationTarget, true);
        direction = -node().right();
    } else if (side > kNavigateDeadBand) {
        TurnBody(rightRotationTarget, true);
        direction = node().right();
    } else {
        TurnBody(glm::quat{1, 0, 0, 0}, true);
        co_return;
    }
    const glm::vec3 push =
        direction * jumpStrength * engine().clock.deltaTime() * smoothTranslation * distance;
    playerRigidbody->AddForce(push, engine::ForceMode::Acceleration);
    glm::vec3 v = playerRigidbody->velocity();
    v.x = std::clamp(v.x, -kMaxSideSpeed, kMaxSideSpeed);
    playerRigidbody->SetVelocity(v);
}

}  // namespace game
