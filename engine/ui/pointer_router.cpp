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

// A window slid off the screen keeps its buttons active but no longer shows them.
bool OnScreen(const Widget& w) {
    const Screen& sc = w.engine().screen;
    Rect r = w.ScreenRect();
    return r.max.x > 0 && r.max.y > 0 && r.min.x < static_cast<float>(sc.width) &&
           r.min.y < static_cast<float>(sc.height);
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
            if (Widget* w = captured_[i].get()) w->OnPointerDown(finger, p.position);
        } else if (p.down) {
            if (Widget* w = captured_[i].get()) w->OnPointerDrag(finger, p.position);
        }
        if (p.released) {
            if (Widget* w = captured_[i].get()) w->OnPointerUp(finger, p.position);
            captured_[i].reset();
        }
    }
    if (engine.input.GetKeyDown(Key::Enter) || engine.input.GetKeyDown(Key::Space)) SubmitByKey();
}

void PointerRouter::SubmitByKey() {
    // The first shown main control, canvases in drawing order from the top;
    // within a canvas the one drawn last, so a window opened over the screen
    // takes the key from the screen's own control beneath it.
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled() || !c->visible()) continue;
        submitScratch_.clear();
        c->node().GetComponentsInChildren<Button>(submitScratch_);
        for (auto it = submitScratch_.rbegin(); it != submitScratch_.rend(); ++it) {
            Button* b = *it;
            if (b->submitOnEnter && b->interactable && b->isActiveAndEnabled() && OnScreen(*b)) {
                b->Click();
                return;
            }
        }
    }
}

}  // namespace engine
