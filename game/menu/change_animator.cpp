#include "game/menu/change_animator.h"

#include "engine/fx/trail_renderer.h"

namespace game {

engine::Sequence ChangeAnimator::EnableTrails() {
    co_await engine::WaitSeconds{kTrailDelay};
    if (auto* t = leftHandTrail.get()) t->SetEnabled(true);
    if (auto* t = rightHandTrail.get()) t->SetEnabled(true);
}

}  // namespace game
