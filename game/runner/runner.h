#pragma once
// What every runner has, the player's and the rivals': the body, the five
// ray casts of the sensing, the climbing step and the six timed moves. The
// ways a rival differs from the player's runner are gathered in RunnerRules
// and in the few hooks below, so each difference is stated once, by the
// class that has it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/ref.h"
#include "engine/time/sequence.h"

namespace engine {
class Animator;
class CapsuleCollider;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

struct RunnerRules {
    float jumpWait;            // seconds a jump holds canJump
    bool groundRayFullLength;  // ground ray raycastMaxDistance long, else kGroundRayLength
    bool climbEndsOnLowerRay;  // the climb lasts while the lower front ray hits, else the upper
};

class Runner : public engine::Component {
  public:
    static constexpr float kGroundRayLength = 0.35f;
    static constexpr float kJumpProbeLength = 2.0f;
    static constexpr float kWallFallLimit = -3.0f;  // slowest fall beside a wall in the air
    static constexpr float kWallRiseLimit = 30.0f;
    static constexpr float kClimbTopLift = 0.5f;
    static constexpr float kVaultStrength = 3.0f;
    static constexpr float kJumpOverWait = 0.3f;
    static constexpr float kVaultWait = 0.3f;
    static constexpr float kSlideWait = 0.5f;

    explicit Runner(const RunnerRules& rules);
    Runner(const Runner&) = default;

    // Move guards: clear while the move runs.
    bool canClimb = true;
    bool canJump = true;
    bool canMoveForward = true;  // off during a climb
    bool canSlide = true;
    bool canPuff = true;
    bool canVault = true;
    bool canMove = true;  // may run (and, for the player, be steered)

    float forwardMoveSpeed = 0;  // units per second along +Z; raised by obstacles
    float defaultForwardMoveSpeed = 0;
    float upMoveSpeed = 0;          // climbing speed
    float raycastMaxDistance = 0;   // front and side rays (and a rival's ground ray)
    engine::LayerMask environment;  // what the rays count as ground and walls
    float jumpStrength = 0;         // impulse of a jump; raised by boosters
    float defaultJumpStrength = 0;
    float obstaclesJumpStrength = 0;  // impulse of a jump-over
    float rotationSmoothing = 0;      // slerp fraction per physics step for the model
    glm::quat leftRotationTarget{1, 0, 0, 0};
    glm::quat rightRotationTarget{1, 0, 0, 0};
    engine::Ref<engine::Node> lastCheckpoint;  // respawn point after a fall

    // Contacts, recomputed every physics step.
    bool grounded = false;
    bool onLeftWall = false;
    bool onRightWall = false;
    bool onFrontWall = false;           // lower front ray, or a climb in progress
    bool onFrontWallSecondary = false;  // upper front ray
    glm::vec3 forceDirection{0, 1, 0};  // direction of the jump impulses

    // Animation parameter ids, computed at creation.
    int animatorGrounded, animatorLeftWall, animatorRightWall, animatorFrontWall, animatorJump,
        animatorSlide;

    engine::Ref<engine::Node> raycastPositionTop;
    engine::Ref<engine::Rigidbody> playerRigidbody;  // own body, fetched at scene start
    engine::Ref<engine::Animator> playerAnimator;    // the model's, set by the race manager
    engine::Ref<engine::CapsuleCollider> playerCollider;
    engine::Ref<engine::Node> playerBody;  // the model node, set by the race manager
    engine::Ref<engine::ParticleSystem> jumpPuff;
    engine::Ref<engine::ParticleSystem> landPuff;

    // The sensing: five rays that set the contact flags, forceDirection and
    // the animation booleans, and may start a climb or a landing puff.
    void CheckPlayerState();
    // One climbing step: velocity cleared, lifted by upMoveSpeed for one step.
    void MoveUp();
    // Back to the movement values set with the scene.
    virtual void ResetMovementValues();

    // Timed moves; the caller hosts the returned sequence.
    engine::Sequence Jump();
    engine::Sequence JumpOverObstacles();
    engine::Sequence PerformSlide();
    engine::Sequence Vault();
    engine::Sequence ClimbUp();
    engine::Sequence LandPuff();

    const RunnerRules& rules() const { return rules_; }
    // Origin of the lower front ray, the ground ray and the jump probe.
    virtual engine::Node* lowerRayOrigin() const = 0;

    void Update() override;  // the jump probe

  protected:
    // Scene start common to every runner: own body and capsule, yaw targets,
    // default speeds.
    void StartRunner();
    void MoveForward();  // along world +Z by forwardMoveSpeed for one step
    // The model's lean: slerp from its world rotation towards `target`.
    void TurnBody(glm::quat target, bool local);

    // Hooks where a rival departs from the player's runner.
    virtual void OnClimbSensed() {}       // every step the upper front ray hits
    virtual void OnGroundSensed(bool) {}  // after the ground ray
    virtual void OnTakeOff() {}           // first thing of a jump that goes
    virtual void OnClimbBegin() {}        // a climb starts
    virtual void OnClimbEnd() {}          // a climb is over

    void SetBool(int id, bool v);
    void SetTrigger(int id);
    void SetTrigger(std::string_view name);
    bool Ray(glm::vec3 origin, glm::vec3 dir, float length) const;
    void ClampWallFall();
    bool RaceStarted() const;

  private:
    RunnerRules rules_;
};

}  // namespace game
