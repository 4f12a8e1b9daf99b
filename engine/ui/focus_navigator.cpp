#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/ui/widget.h"

namespace engine {

namespace {

// The window a button belongs to: the nearest animated node above it, or its canvas.
Node* WindowOf(const Button& button) {
    Node* n = button.node().parent();
    for (; n; n = n->parent())
        if (n->GetComponent<Animator>() || n->GetComponent<Canvas>()) return n;
    return &button.node();
}

// A window slid off the screen keeps its buttons switched on but no longer shows them.
bool OnScreen(const Widget& w) {
    const Screen& sc = w.engine().screen;
    const Rect r = w.ScreenRect();
    return r.max.x > 0 && r.max.y > 0 && r.min.x < static_cast<float>(sc.width) &&
           r.min.y < static_cast<float>(sc.height) && r.max.x > r.min.x && r.max.y > r.min.y;
}

// Across the direction counts double, so a row or a column is kept to before
// the nearest control off to a side.
constexpr float kAcrossWeight = 2;
// A control farther to the side than this many times its distance ahead is
// not in that direction at all.
constexpr float kWidestLean = 2;

}  // namespace

void FocusNavigator::Rebuild(const std::vector<Canvas*>& canvases) {
    dirty_ = false;
    controls_.clear();
    // Drawing order: canvases by sort order (equal orders as they came), each in tree order.
    canvasScratch_.assign(canvases.begin(), canvases.end());
    std::stable_sort(canvasScratch_.begin(), canvasScratch_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (const Canvas* c : canvasScratch_) {
        if (!c->isActiveAndEnabled()) continue;
        buttonScratch_.clear();
        c->node().GetComponentsInChildren<Button>(buttonScratch_);
        for (Button* b : buttonScratch_)
            if (b->live()) controls_.push_back({b, WindowOf(*b)});
    }
}

void FocusNavigator::FindShown() {
    shown_.clear();
    windowStillShown_ = false;
    const Node* top = nullptr;
    for (const Control& c : controls_)
        if (c.button->interactable && c.button->canvas()->visible() && OnScreen(*c.button)) {
            top = c.window;
            if (c.window == window_.get()) windowStillShown_ = true;
        }
    if (!top) return;
    // All of the window's controls, also those not yet on the screen: a
    // window sliding in starts on its first control, not on whichever came
    // into view first.
    for (const Control& c : controls_)
        if (c.window == top && c.button->interactable) shown_.push_back(c);
}

void FocusNavigator::Frame(Engine& engine, const std::vector<Canvas*>& canvases) {
    if (dirty_) Rebuild(canvases);
    FindShown();
    Node* top = shown_.empty() ? nullptr : shown_.front().window;
    const bool took = top != window_.get() || !Holds(focus_.get());
    if (took) TakeWindow(top);
    // A window that moves its main control (a list whose picked row follows
    // the stick) takes the focus along with it.
    Button* main = nullptr;
    for (const Control& c : shown_)
        if (!main && c.button->submitOnEnter) main = c.button;
    if (main && main != lastMain_.get() && !took) Focus(main);
    lastMain_ = Ref<Button>(main);
    if (Button* pressed = std::exchange(pressed_, {}).get(); Holds(pressed)) Focus(pressed);

    Input& input = engine.input;
    if (!focus_) return;
    static constexpr std::pair<Key, glm::vec2> kMoves[] = {
        {Key::Up, {0, 1}}, {Key::Down, {0, -1}}, {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}};
    for (const auto& [key, direction] : kMoves)
        if (input.GetKeyDown(key)) Move(direction);
    if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space)) {
        // The press is used up here: a window the click opens does not take it too.
        input.UseKeyDown(Key::Enter);
        input.UseKeyDown(Key::Space);
        focus_->Click();
        return;
    }
    if (input.GetKeyDown(Key::Escape)) {
        for (const Control& c : shown_)
            if (c.button->pressOnBack) {
                input.UseKeyDown(Key::Escape);
                c.button->Click();
                return;
            }
    }
}

void FocusNavigator::Pressed(Widget* widget) {
    pressed_ = Ref<Button>(dynamic_cast<Button*>(widget));
}

bool FocusNavigator::Holds(const Button* button) const {
    return button && std::any_of(shown_.begin(), shown_.end(),
                                 [&](const Control& c) { return c.button == button; });
}

void FocusNavigator::TakeWindow(Node* window) {
    // A window that closed starts afresh when it opens again; one that is
    // only covered gets its control back.
    if (!windowStillShown_)
        std::erase_if(remembered_, [&](const auto& entry) { return entry.first == window_; });
    window_ = Ref<Node>(window);
    Button* next = Remembered(window);
    if (!Holds(next)) next = nullptr;
    for (const Control& c : shown_)
        if (!next && c.button->submitOnEnter) next = c.button;
    if (!next && !shown_.empty()) next = shown_.front().button;
    Focus(next);
}

Button* FocusNavigator::Remembered(const Node* window) const {
    for (const auto& [w, b] : remembered_)
        if (w.get() == window) return b.get();
    return nullptr;
}

void FocusNavigator::Focus(Button* button) {
    if (Button* old = focus_.get()) old->SetFocused(false);
    focus_ = Ref<Button>(button);
    if (!button) return;
    button->SetFocused(true);
    // Windows that are gone leave their slots to the living.
    std::erase_if(remembered_, [](const auto& entry) { return !entry.first; });
    for (auto& [w, b] : remembered_)
        if (w.get() == window_.get()) {
            b = Ref<Button>(button);
            return;
        }
    remembered_.emplace_back(window_, Ref<Button>(button));
}

bool FocusNavigator::Move(glm::vec2 direction) {
    const glm::vec2 from = focus_->ScreenRect().center();
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Control& c : shown_) {
        if (c.button == focus_.get() || !OnScreen(*c.button)) continue;
        const glm::vec2 d = c.button->ScreenRect().center() - from;
        const float ahead = glm::dot(d, direction);
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        if (ahead < 1 || across > ahead * kWidestLean) continue;
        const float score = ahead + kAcrossWeight * across;
        if (score < bestScore) {
            bestScore = score;
            best = c.button;
        }
    }
    if (best) Focus(best);
    return best != nullptr;
}

}  // namespace engine
