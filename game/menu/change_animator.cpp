/*
 * Sets a character model up for the scene it stands in, then switches its hand trails and lock
 * marks on request. Start turns the trails off and EnableTrails brings them back; the three lock
 * calls all end in ShowLock.
 */
#include "game/menu/change_animator.h"

#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/fx/trail_renderer.h"
#include "engine/ui/widget.h"
#include "game/common/anim_params.h"

namespace game {

namespace {
constexpr int kMenuScene = 0;
}

void ChangeAnimator::Start() {
    SetTrails(false);
    currentAnimator = engine::Ref<engine::Animator>(node().GetComponent<engine::Animator>());
    if (engine().activeSceneIndex() != kMenuScene) {
        currentAnimator->SetBool(anim::kNotMainMenu, true);
        return;
    }
    // The controller goes in first, because the number set next is a parameter of the menu's state
    // machine.
    currentAnimator->SetController(mainMenuAnimator);
    currentAnimator->SetInteger(anim::kAnimationID, animationID);
}

engine::Sequence ChangeAnimator::EnableTrails() {
    co_await engine::WaitSeconds{kTrailDelay};
    SetTrails(true);
}

void ChangeAnimator::LockThisCharacter() {
    ShowLock(true);
}

void ChangeAnimator::UnlockThisCharacter() {
    ShowLock(false);
}

void ChangeAnimator::AlreadyUnlocked() {
    ShowLock(false);
}

void ChangeAnimator::SetTrails(bool on) {
    // Either trail may be missing; an empty reference is skipped.
    if (auto* t = leftHandTrail.get()) t->SetEnabled(on);
    if (auto* t = rightHandTrail.get()) t->SetEnabled(on);
}

void ChangeAnimator::ShowLock(bool locked) {
    engine::MeshRenderer* body = nullptr;
    // Only direct children are searched and the first match wins; without one, material ends up
    // empty.
    for (const auto& child : node().children())
        if (child->name == kBodyName) {
            body = child->GetComponent<engine::MeshRenderer>();
            break;
        }
    material = engine::Ref<engine::MeshRenderer>(body);
    locker->node().SetActive(locked);
    unlockedBanner->SetActive(!locked);
}

}  // namespace game
