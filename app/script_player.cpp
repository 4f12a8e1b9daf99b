#include "app/script_player.h"

#include <fmt/format.h>

#include "app/find_object.h"
#include "engine/app/engine.h"
#include "engine/ui/widget.h"

namespace app {

ScriptPlayer::ScriptPlayer(Script script, engine::Engine& engine)
    : script_(std::move(script)),
      engine_(engine),
      done_(script_.actions.size(), false),
      remaining_(script_.actions.size()) {
    released_.reserve(static_cast<size_t>(engine::Key::Count));
}

// Game time before this frame's Tick; the tolerance absorbs the float sum of
// frame times, so "time": 0.5 at 60 frames a second acts before frame 30.
bool ScriptPlayer::Due(const ScriptAction& a, long long frame) const {
    if (a.frame) return frame >= *a.frame;
    return engine_.clock.time + 1e-6 >= *a.time;
}

void ScriptPlayer::BeforeFrame(long long frame) {
    for (engine::Key k : released_) engine_.input.ReleaseKey(k);
    released_.clear();
    // A new scene brings new joysticks; a scripted stick drives those too.
    if (engine_.input.stickScripted && engine_.activeScene() != stickScene_) ApplyStick();
    if (remaining_ == 0) return;
    for (size_t i = 0; i < script_.actions.size(); ++i) {
        if (done_[i] || !Due(script_.actions[i], frame)) continue;
        done_[i] = true;
        --remaining_;
        Act(script_.actions[i]);
    }
}

void ScriptPlayer::Act(const ScriptAction& a) {
    using Kind = ScriptAction::Kind;
    switch (a.kind) {
        case Kind::Call: {
            const engine::TypeInfo* type = engine_.registry.Find(a.type);
            const auto* op = type ? type->operation(a.operation) : nullptr;
            if (!op)
                throw ScriptError(
                    fmt::format("{}: unknown {}.{}", script_.Where(a), a.type, a.operation));
            engine::Component* target = FindFirst(engine_, *type);
            if (!target)
                throw ScriptError(fmt::format("{}: no {} in the scene to call {} on",
                                              script_.Where(a), a.type, a.operation));
            (*op)(*target);
            break;
        }
        case Kind::Stick:
            engine_.input.stickScripted = true;
            engine_.input.scriptedStick = a.value;
            ApplyStick();
            break;
        case Kind::Axis:
            engine_.input.SetAxis(a.axis, a.value);
            break;
        case Kind::Key:
            engine_.input.PressKey(a.key);
            released_.push_back(a.key);
            break;
    }
}

// The joysticks are found through the registry (as "FloatingJoystick"), the
// same entry the scene files use.
void ScriptPlayer::ApplyStick() {
    stickScene_ = engine_.activeScene();
    const engine::TypeInfo* type = engine_.registry.Find("FloatingJoystick");
    if (!type) return;
    auto apply = [&](const engine::Scene* scene) {
        if (!scene) return;
        for (engine::Component* c : scene->components())
            if (type->isInstance(*c))
                static_cast<engine::FloatingJoystick&>(*c).SetScripted(engine_.input.scriptedStick);
    };
    apply(engine_.activeScene());
    apply(&engine_.persistentScene());
}

}  // namespace app
