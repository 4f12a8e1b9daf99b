#pragma once
// The presenter on the root of every character model. The same models serve
// the menu and the races: at its start a model takes the menu's state machine
// in the menu scene and keeps its race one elsewhere. In the menu it shows a
// lock icon or an unlocked banner and knows its price; in a race the player's
// model switches its hand trails on a moment after it is spawned.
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
    static constexpr const char* kBodyName = "body";

    std::string mainMenuAnimator;  // the menu's state machine asset, with "AnimationID"
    engine::Ref<engine::Animator> currentAnimator;  // the model's own, found at start
    int animationID = 0;                            // which menu animation it plays
    engine::Ref<engine::Image> locker;              // shown while locked
    engine::Ref<engine::TrailRenderer> leftHandTrail;
    engine::Ref<engine::TrailRenderer> rightHandTrail;
    engine::Ref<engine::MeshRenderer> material;  // the "body" child's, kept by the lock marks
    int costToUnlock = 0;                        // price in gold
    engine::Ref<engine::Node> unlockedBanner;    // shown while unlocked

    // Trails off; the menu's state machine in the menu scene (build index 0),
    // "NotMainMenu" on the model's own everywhere else.
    void Start() override;

    // After 0.1 s switches on both hand trails.
    engine::Sequence EnableTrails();

    void LockThisCharacter();
    void UnlockThisCharacter();  // a fresh unlock
    void AlreadyUnlocked();      // found unlocked at menu start
    int GetCostToUnlock() const { return costToUnlock; }

  private:
    void SetTrails(bool on);
    void ShowLock(bool locked);
};

}  // namespace game
