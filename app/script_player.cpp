#include "app/script_player.h"

#include <fmt/format.h>

#include <algorithm>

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
    const auto& actions = script_.actions;
    for (size_t i = 0; i < actions.size(); ++i)
        (actions[i].frame ? byFrame_ : byTime_).push_back(i);
    std::stable_sort(byFrame_.begin(), byFrame_.end(),
                     [&](size_t a, size_t b) { return *actions[a].frame < *actions[b].frame; });
    std::stable_sort(byTime_.begin(), byTime_.end(),
                     [&](size_t a, size_t b) { return *actions[a].time < *actions[b].time; });
}

void ScriptPlayer::CollectDue(const std::vector<size_t>& queue, size_t& next, long long frame) {
    while (next < queue.size() && done_[queue[next]]) ++next;
    for (size_t i = next; i < queue.size() && Due(script_.actions[queue[i]], frame); ++i)
        if (!done_[queue[i]]) due_.push_back(queue[i]);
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
    due_.clear();
    CollectDue(byFrame_, nextFrame_, frame);
    CollectDue(byTime_, nextTime_, frame);
    std::sort(due_.begin(), due_.end());  // file order
    // A call reaches components, so it waits until the scene has started (a
    // line at frame 0 acts after the first Starts, as any later line does);
    // the lines after it wait with it, keeping their order.
    const engine::Scene* scene = engine_.activeScene();
    const bool started = !scene || scene->started();
    for (size_t i : due_) {
        const ScriptAction& a = script_.actions[i];
        if (a.kind == ScriptAction::Kind::Call && !started) break;
        done_[i] = true;
        --remaining_;
        Act(a);
    }
}

void ScriptPlayer::Act(const ScriptAction& a) {
    using Kind = ScriptAction::Kind;
    switch (a.kind) {
        case Kind::Call: {
            const engine::TypeInfo* type = engine_.registry.Find(a.type);
            const auto* op = type && !a.argument ? type->operation(a.operation) : nullptr;
            const auto* numbered =
                type && a.argument ? type->numberOperation(a.operation) : nullptr;
            if (!op && !numbered)
                throw ScriptError(
                    fmt::format("{}: unknown {}.{}", script_.Where(a), a.type, a.operation));
            engine::Component* target = FindFirst(engine_, *type);
            if (!target)
                throw ScriptError(fmt::format("{}: no {} in the scene to call {} on",
                                              script_.Where(a), a.type, a.operation));
            if (op)
                (*op)(*target);
            else
                (*numbered)(*target, *a.argument);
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
