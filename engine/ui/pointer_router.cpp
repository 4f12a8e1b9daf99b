#include "engine/ui/pointer_router.h"

#include "engine/app/engine.h"

namespace engine {

namespace {

// The topmost raycast target under `p` in this subtree: children are drawn
// after (so above) their parent, later siblings after earlier ones.
Widget* TopmostAt(const Node& n, glm::vec2 p) {
    if (!n.activeInHierarchy()) return nullptr;
    for (int i = n.childCount() - 1; i >= 0; --i)
        if (Widget* w = TopmostAt(*n.child(i), p)) return w;
    for (auto& c : n.components())
        if (auto* w = dynamic_cast<Widget*>(c.get()))
            if (w->enabled() && w->raycastTarget && w->ScreenRect().Contains(p)) return w;
    return nullptr;
}

Widget* Handler(Widget* hit) {
    for (Node* n = hit ? &hit->node() : nullptr; n; n = n->parent()) {
        for (auto& c : n->components())
            if (auto* w = dynamic_cast<Widget*>(c.get()))
                if (w->isActiveAndEnabled() && w->TakesPointer()) return w;
        if (n->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

Widget* PointerRouter::HitTest(glm::vec2 screen) {
    // Highest sortOrder first; equal orders keep the order they came in.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder > b->sortOrder; });
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->visible())
            if (Widget* hit = TopmostAt(c->node(), screen)) return Handler(hit);
    return nullptr;
}

void PointerRouter::Route() {
    Engine& engine = scene_.engine();
    if (routedFrame_ == engine.clock.frameCount) return;
    routedFrame_ = engine.clock.frameCount;
    auto& pointers = engine.input.pointers;
    for (size_t i = 0; i < pointers.size(); ++i) {
        const Pointer& p = pointers[i];
        int finger = p.id >= 0 ? p.id : static_cast<int>(i);
        if (p.hidden) {
            // Taken from under the game (an ad came up): whatever it held lets go, unclicked.
            if (Widget* w = captured_[i].get()) w->OnPointerCancel(finger);
            captured_[i].reset();
            continue;
        }
        if (p.pressed) {
            captured_[i] = HitTest(p.position);
            if (Widget* w = captured_[i].get()) {
                focus_.Pressed(w);
                w->OnPointerDown(finger, p.position);
            }
        } else if (p.down) {
            if (Widget* w = captured_[i].get()) w->OnPointerDrag(finger, p.position);
        }
        if (p.released) {
            if (Widget* w = captured_[i].get()) w->OnPointerUp(finger, p.position);
            captured_[i].reset();
        }
    }
    focus_.Frame(engine, canvases_);
}

}  // namespace engine
