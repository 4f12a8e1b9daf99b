#pragma once
// A computer-controlled rival. It shares the runner's body, sensing and moves;
// what is its own is here: no steering, the airborne push towards the target
// platform of the last checkpoint, and passing through other runners after
// the first touch.
#include "game/runner/runner.h"

namespace game {

class Enemy : public Runner {
  public:
    static constexpr RunnerRules kRules{
        .jumpWait = 0.2f,
        .groundRayFullLength = true,  // raycastMaxDistance below the feet
        .climbEndsOnLowerRay = true,  // until the lower front ray loses the wall
    };
    static constexpr float kNavigateDelay = 0.1f;
    static constexpr float kNavigateDeadBand = 1.0f;  // units aside with no push
    static constexpr float kMaxSideSpeed = 4.0f;

    Enemy();
    Enemy(const Enemy&) = default;

    bool canNavigate = false;                   // the airborne correction may act
    engine::Ref<engine::Node> nearestPlatform;  // target drawn at the last checkpoint
    float smoothTranslation = 0;                // gain of the navigation push
    float laneSkill = 0;  // how often it takes the best lane a gate offers, 0 to 1
    engine::Ref<engine::Node> forwarRaycastPosition;

    // One navigation correction, acting 0.1 s after its start.
    engine::Sequence NavigateToNextPlatform();

    engine::Node* lowerRayOrigin() const override { return forwarRaycastPosition.get(); }

    void Start() override;
    void FixedUpdate() override;  // sensing, navigation, forward, straighten, climb step
    void OnCollisionEnter(engine::Collision& c) override;  // runner contact rule

  protected:
    void OnGroundSensed(bool hit) override;
    void OnTakeOff() override;
    void OnClimbBegin() override;  // a climb resets the movement values once
};

}  // namespace game
