#pragma once
// The player's runner: runs forward by itself, is steered sideways by the
// stick and the "Horizontal" keys, and leans its model into the steering.
// Sensing and moves are the shared runner's; what is the player's own is
// here: steering, air time, speed effects and the per-step movement reset
// while a wall is climbed.
#include "game/runner/runner.h"

namespace engine {
class FloatingJoystick;
class TrailRenderer;
}  // namespace engine

namespace game {

class PlayerScript : public Runner {
  public:
    static constexpr RunnerRules kRules{
        .jumpWait = 0.1f,
        .groundRayFullLength = false,  // 0.35 units below the feet
        .climbEndsOnLowerRay = false,  // until the upper front ray clears the top
    };
    static constexpr float kLeanDeadBand = 0.2f;
    static constexpr float kClimbStrafeSpeed = 2.0f;

    PlayerScript();
    PlayerScript(const PlayerScript&) = default;

    engine::Ref<engine::FloatingJoystick> joystick;  // assigned by the race HUD
    float strafeSpeed = 0;                           // sideways units per second at full stick
    float defaultStrafeSpeed = 0;
    glm::quat frontRotationTargetLeft{1, 0, 0, 0};
    glm::quat frontRotationTargetRight{1, 0, 0, 0};
    float onAirTime = 0;  // seconds without ground, side or low front wall
    engine::Ref<engine::Node> raycastPositionBottom;
    engine::Ref<engine::ParticleSystem> speedEffect;
    engine::Ref<engine::ParticleSystem> speedUpEffect;
    engine::Ref<engine::TrailRenderer> trailEffect;
    engine::Ref<engine::ParticleSystem> confettiEffect;
    engine::Ref<engine::ParticleSystem> fallingConfetti;

    void ResetMovementValues() override;
    engine::Node* lowerRayOrigin() const override { return raycastPositionBottom.get(); }

    void Start() override;
    void FixedUpdate() override;  // steering, sensing, forward, climb lift, air time, lean

  protected:
    void OnClimbSensed() override;  // a climb resets the movement values every step
    void OnClimbBegin() override;
    void OnClimbEnd() override;

  private:
    float ReadStick() const;
    void Lean(float stick);
};

}  // namespace game
