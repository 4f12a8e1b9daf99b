/*
 * Binds names to Enemy's members in the engine's type registry: its guards, speeds, contact flags
 * and node references as fields, its moves as operations. It also records which components an
 * Enemy needs beside it on its node.
 */
#include "engine/anim/animator.h"
#include "engine/core/type_registry.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/course/distance_meter.h"
#include "game/game_types.h"
#include "game/rivals/enemy.h"

namespace game {

// Writes to nothing but the registry it is given, so an engine with a registry of its own needs
// its own call.
void RegisterRivalTypes(engine::TypeRegistry& r) {
    using E = Enemy;
    // The strings are kept apart from the C++ names: renaming a member leaves its string as it
    // was, and whatever looks the field up by name depends on the string. The two ray origins
    // carry kRequired; jumpPuff and landPuff do not, and the moves test those for null before
    // playing them. The moves use playerRigidbody without such a test, so they count on the
    // Rigidbody asked for at the end.
    r.Register<E>("Enemy")
        .field("canClimb", &E::canClimb)
        .field("canJump", &E::canJump)
        .field("canMoveForward", &E::canMoveForward)
        .field("canSlide", &E::canSlide)
        .field("canPuff", &E::canPuff)
        .field("canVault", &E::canVault)
        .field("canNavigate", &E::canNavigate)
        .field("canMove", &E::canMove)
        .field("forwardMoveSpeed", &E::forwardMoveSpeed)
        .field("defaultForwardMoveSpeed", &E::defaultForwardMoveSpeed)
        .field("upMoveSpeed", &E::upMoveSpeed)
        .field("raycastMaxDistance", &E::raycastMaxDistance)
        .field("environment", &E::environment)
        .field("jumpStrength", &E::jumpStrength)
        .field("defaultJumpStrength", &E::defaultJumpStrength)
        .field("obstaclesJumpStrength", &E::obstaclesJumpStrength)
        .field("rotationSmoothing", &E::rotationSmoothing)
        .field("leftRotationTarget", &E::leftRotationTarget)
        .field("rightRotationTarget", &E::rightRotationTarget)
        .field("nearestPlatform", &E::nearestPlatform)
        .field("smoothTranslation", &E::smoothTranslation)
        .field("laneSkill", &E::laneSkill)
        .field("lastCheckpoint", &E::lastCheckpoint)
        .field("grounded", &E::grounded)
        .field("onLeftWall", &E::onLeftWall)
        .field("onRightWall", &E::onRightWall)
        .field("onFrontWall", &E::onFrontWall)
        .field("onFrontWallSecondary", &E::onFrontWallSecondary)
        .field("forceDirection", &E::forceDirection)
        .field("forwarRaycastPosition", &E::forwarRaycastPosition, engine::kRequired)
        .field("raycastPositionTop", &E::raycastPositionTop, engine::kRequired)
        .field("jumpPuff", &E::jumpPuff)
        .field("landPuff", &E::landPuff)
        .op("Jump", &E::Jump)
        .op("JumpOverObstacles", &E::JumpOverObstacles)
        .op("PerformSlide", &E::PerformSlide)
        .op("Vault", &E::Vault)
        .op("ResetMovementValues", [](E& e) { e.ResetMovementValues(); })
        .needsOnNode<engine::Rigidbody>()
        .needsOnNode<engine::CapsuleCollider>()
        .needsOnNode<DistanceMeter>();
}

}  // namespace game
