/*
 * Passes a component's enable switches and sequences on to its scene, which does the waking,
 * sleeping and hosting. Calls made without a node or scene change no more than the enabled flag.
 */
#include "engine/core/component.h"

#include "engine/app/engine.h"
#include "engine/core/scene.h"

namespace engine {

Component::~Component() = default;

Engine& Component::engine() const {
    return scene().engine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    // Set before the early return, so a component in an inactive node or a scene still being built
    // remembers the switch.
    enabled_ = enabled;
    if (!node_ || !node_->scene() || node_->scene()->building() || !node_->activeInHierarchy())
        return;
    if (enabled)
        scene().Wake(*this);
    else
        scene().Sleep(*this);
}

void Component::StartSequence(Sequence seq) {
    if (seq.done()) return;  // it ended inside its first part
    if (!node_ || !node_->scene() || !isActiveAndEnabled())
        return;  // a switched-off host runs nothing
    scene().Host(*this, std::move(seq));
}

void Component::StopAllSequences() {
    if (node_ && node_->scene()) scene().StopSequences(*this);
}

namespace {
// `fn` is taken by value so that it lives in the coroutine across the wait.
Sequence CallAfter(std::function<void()> fn, float delay) {
    co_await WaitSeconds{delay};
    fn();
}
}  // namespace

void Component::Invoke(std::function<void()> fn, float delay) {
    StartSequence(CallAfter(std::move(fn), delay));
}

}  // namespace engine
