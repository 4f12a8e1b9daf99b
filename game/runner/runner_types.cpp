/*
 * Describes PlayerScript and DebugScript to the engine's type registry, pairing names with member
 * pointers and stating which components and references each type needs. The strings are separate
 * from the C++ identifiers: renaming a member does not change its registered name, while changing
 * a string breaks whatever refers to it. Many of the player's fields and all of its timed moves
 * are declared in Runner and reached here through PlayerScript.
 */
#include "engine/anim/animator.h"
#include "engine/core/type_registry.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/trail_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/widget.h"
#include "game/course/distance_meter.h"
#include "game/game_types.h"
#include "game/runner/debug_script.h"
#include "game/runner/player_script.h"

namespace game {

void RegisterRunnerTypes(engine::TypeRegistry& r) {
    using P = PlayerScript;
    // The two ray origins are required because CheckPlayerState uses them without a null check,
    // whereas the moves test both puffs before playing them. The Rigidbody and CapsuleCollider
    // needs match what StartRunner fetches from the node. ClimbUp and LandPuff have no op, as the
    // sensing starts them. The animator and the model node are not listed either, since the race
    // manager sets them.
    r.Register<P>("PlayerScript")
        .field("canClimb", &P::canClimb)
        .field("canJump", &P::canJump)
        .field("canMoveForward", &P::canMoveForward)
        .field("canSlide", &P::canSlide)
        .field("canPuff", &P::canPuff)
        .field("canVault", &P::canVault)
        .field("canMove", &P::canMove)
        .field("joystick", &P::joystick)
        .field("forwardMoveSpeed", &P::forwardMoveSpeed)
        .field("defaultForwardMoveSpeed", &P::defaultForwardMoveSpeed)
        .field("upMoveSpeed", &P::upMoveSpeed)
        .field("raycastMaxDistance", &P::raycastMaxDistance)
        .field("environment", &P::environment)
        .field("strafeSpeed", &P::strafeSpeed)
        .field("defaultStrafeSpeed", &P::defaultStrafeSpeed)
        .field("jumpStrength", &P::jumpStrength)
        .field("defaultJumpStrength", &P::defaultJumpStrength)
        .field("obstaclesJumpStrength", &P::obstaclesJumpStrength)
        .field("rotationSmoothing", &P::rotationSmoothing)
        .field("leftRotationTarget", &P::leftRotationTarget)
        .field("rightRotationTarget", &P::rightRotationTarget)
        .field("frontRotationTargetLeft", &P::frontRotationTargetLeft)
        .field("frontRotationTargetRight", &P::frontRotationTargetRight)
        .field("lastCheckpoint", &P::lastCheckpoint)
        .field("onAirTime", &P::onAirTime)
        .field("grounded", &P::grounded)
        .field("onLeftWall", &P::onLeftWall)
        .field("onRightWall", &P::onRightWall)
        .field("onFrontWall", &P::onFrontWall)
        .field("onFrontWallSecondary", &P::onFrontWallSecondary)
        .field("forceDirection", &P::forceDirection)
        .field("raycastPositionBottom", &P::raycastPositionBottom, engine::kRequired)
        .field("raycastPositionTop", &P::raycastPositionTop, engine::kRequired)
        .field("jumpPuff", &P::jumpPuff)
        .field("landPuff", &P::landPuff)
        .field("speedEffect", &P::speedEffect, engine::kRequired)
        .field("speedUpEffect", &P::speedUpEffect, engine::kRequired)
        .field("trailEffect", &P::trailEffect, engine::kRequired)
        .field("confettiEffect", &P::confettiEffect)
        .field("fallingConfetti", &P::fallingConfetti)
        .op("Jump", &P::Jump)
        .op("JumpOverObstacles", &P::JumpOverObstacles)
        .op("PerformSlide", &P::PerformSlide)
        .op("Vault", &P::Vault)
        .op("ResetMovementValues", [](P& p) { p.ResetMovementValues(); })
        .needsOnNode<engine::Rigidbody>()
        .needsOnNode<engine::CapsuleCollider>()
        .needsOnNode<DistanceMeter>();

    // The Text must sit on the same node, but the player is only needed somewhere in the scene, so
    // the readout can live apart from the runner.
    r.Register<DebugScript>("DebugScript")
        .field("player", &DebugScript::player)
        .field("debugText", &DebugScript::debugText)
        .needsOnNode<engine::Text>()
        .needsInScene<PlayerScript>();
}

}  // namespace game
