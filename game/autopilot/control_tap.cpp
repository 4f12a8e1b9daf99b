/*
 * Finds a shown button by the operation it calls or by its main-control flag, and presses it
 * through engine input. A finger press spans two frames: Press puts the finger down and sets
 * down_, and the next BeforeFrame lifts it. Until that call, Press refuses any further control.
 */
#include "game/autopilot/control_tap.h"

#include "engine/app/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/widget.h"

namespace game {

namespace {
bool Shown(const engine::Button& b) {
    return b.isActiveAndEnabled() && b.interactable;
}
}  // namespace

engine::Button* FindShownControl(const engine::Scene& scene, std::string_view operation) {
    for (engine::Component* c : scene.components())
        if (auto* b = dynamic_cast<engine::Button*>(c); b && Shown(*b))
            for (const engine::ButtonAction& action : b->onClick)
                if (action.operation == operation) return b;
    return nullptr;
}

engine::Button* FindShownMainControl(const engine::Scene& scene) {
    for (engine::Component* c : scene.components())
        if (auto* b = dynamic_cast<engine::Button*>(c); b && b->submitOnEnter && Shown(*b))
            return b;
    return nullptr;
}

void ControlTap::BeforeFrame(engine::Engine& engine) {
    if (!down_) return;
    engine.input.ReleasePointer(kFinger);
    down_ = false;
}

bool ControlTap::Press(engine::Engine& engine, engine::Button& control) {
    if (down_) return false;
    const glm::vec2 at = control.ScreenRect().center();
    // The hit test must return this very button, so another control on top of its centre rules the
    // finger out.
    if (control.scene().System<engine::PointerRouter>().HitTest(at) == &control) {
        engine.input.PressPointer(kFinger, at);
        down_ = true;
        return true;
    }
    // Enter goes down and up at once, so down_ stays false and BeforeFrame has nothing to lift.
    if (control.submitOnEnter) {
        engine.input.PressKey(engine::Key::Enter);
        engine.input.ReleaseKey(engine::Key::Enter);
        return true;
    }
    return false;
}

}  // namespace game
