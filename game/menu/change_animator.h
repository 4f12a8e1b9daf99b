#pragma once
// The presenter on the root of every character model. The race needs only its
// hand trails, switched on a moment after the player's model is spawned.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/sequence.h"

namespace engine {
class Animator;
class Image;
class MeshRenderer;
class TrailRenderer;
}  // namespace engine

namespace game {

class ChangeAnimator : public engine::Component {
  public:
    static constexpr float kTrailDelay = 0.1f;

    std::string mainMenuAnimator;  // the menu's state machine asset
    engine::Ref<engine::Animator> currentAnimator;
    int animationID = 0;
    engine::Ref<engine::Image> locker;
    engine::Ref<engine::TrailRenderer> leftHandTrail;
    engine::Ref<engine::TrailRenderer> rightHandTrail;
    engine::Ref<engine::MeshRenderer> material;
    int costToUnlock = 0;
    engine::Ref<engine::Node> unlockedBanner;

    // After 0.1 s switches on both hand trails.
    engine::Sequence EnableTrails();
};

}  // namespace game
