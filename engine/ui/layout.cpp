/*
 * Works out where widgets lie on the screen, in pixels. Place climbs from a node to its nearest
 * canvas, or to the root, and combines anchors, pivots, sizes and scales on the way back down.
 * Placements are not stored, so every query walks the ancestors again and sees their current
 * state. A canvas supplies the starting rectangle and scale factor, and a safe area narrows its
 * parent's rectangle. The Widget functions read the result, or invert it to set a position.
 */
#include <algorithm>
#include <cmath>

#include "engine/app/engine.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/ui/widget.h"

namespace engine {

namespace {

// Where a node's rectangle lies, and the scale it passes to its children.
struct Placement {
    Rect rect;
    glm::vec2 anchorMin{0}, anchorSpan{0};  // the anchored area in the parent
    // Product of the local scales below the canvas. The scale factor is kept apart, so pixels per
    // local unit are parentScale * scaleFactor.
    glm::vec2 parentScale{1};
    float scaleFactor = 1;
};

Rect ScreenOf(const Engine& e) {
    return {{0, 0}, {static_cast<float>(e.screen.width), static_cast<float>(e.screen.height)}};
}

// A widget's anchors, pivot and size as they apply in its parent's rectangle.
// A node without a widget stretches over its parent.
struct Anchoring {
    glm::vec2 min{0}, max{1}, pivot{0.5f}, size{0};
};

Anchoring AnchoringOf(const Widget* w, const Rect& parent) {
    if (!w) return {};
    Anchoring a{w->anchorMin, w->anchorMax, w->pivot, w->size};
    if (w->turnInPortrait && parent.size().y > parent.size().x) {
        // A quarter turn clockwise: landscape x runs down the portrait
        // screen, landscape y across it.
        a.min = {w->anchorMin.y, 1 - w->anchorMax.x};
        // Turning swaps the ends, so the new y maximum comes from the old x minimum: x from 0 to
        // 0.25 becomes y from 0.75 to 1, the left quarter moving to the top.
        a.max = {w->anchorMax.y, 1 - w->anchorMin.x};
        a.pivot = {w->pivot.y, 1 - w->pivot.x};
    }
    return a;
}

// A node without a widget stretches over its parent's rectangle, so plain
// grouping nodes between widgets still move and scale what is under them.
Placement Place(const Node& n, const Engine& e) {
    // A canvas ends the climb: nodes above it, and its own local scale, have no effect on what it
    // holds.
    if (auto* c = n.GetComponent<Canvas>())
        return {c->ScreenRect(), {0, 0}, {0, 0}, {1, 1}, c->scaleFactor()};
    Placement parent;
    if (n.parent()) {
        parent = Place(*n.parent(), e);
    } else {
        parent.rect = ScreenOf(e);
    }
    glm::vec2 ps = parent.parentScale;
    const auto* w = n.GetComponent<Widget>();
    glm::vec2 own(n.localScale());
    glm::vec2 s = ps * own;
    float sf = parent.scaleFactor;
    // A safe area ignores its own anchors, position and scale, and passes its parent's scales on
    // unchanged.
    if (const auto* safe = dynamic_cast<const SafeArea*>(w)) {
        Placement out = parent;
        const Canvas* canvas = safe->canvas();
        out.rect = safe->Inside(parent.rect, canvas ? canvas->ScreenRect() : ScreenOf(e), sf);
        out.anchorMin = out.rect.min;
        out.anchorSpan = out.rect.size();
        return out;
    }
    const Anchoring a = AnchoringOf(w, parent.rect);

    Placement out;
    out.anchorMin = parent.rect.min + a.min * parent.rect.size();
    out.anchorSpan = (a.max - a.min) * parent.rect.size();
    // The offset uses the parent's scale, not the node's own, so scaling a node leaves its pivot
    // point in place.
    glm::vec2 point =
        out.anchorMin + a.pivot * out.anchorSpan + glm::vec2(n.localPosition()) * sf * ps;
    // The anchored span is already in pixels and takes only the node's own scale; size takes the
    // scale factor and all scales. With a parent 1000 wide, anchors and pivot at 0.5, position 20,
    // size 100, factor 2 and scales of 1, the point is 540, the extent 200 and the rectangle runs
    // from 440 to 640.
    glm::vec2 extent = out.anchorSpan * own + a.size * sf * s;
    out.rect.min = point - a.pivot * extent;
    out.rect.max = out.rect.min + extent;
    // A negative scale mirrors the rectangle; keep min below max.
    Rect r = out.rect;
    out.rect.min = glm::min(r.min, r.max);
    out.rect.max = glm::max(r.min, r.max);
    out.parentScale = s;
    out.scaleFactor = sf;
    return out;
}

}  // namespace

float Canvas::scaleFactor() const {
    const Screen& sc = engine().screen;
    // The divisions and logarithms below need positive sizes.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || sc.width <= 0 || sc.height <= 0)
        return 1;
    if (matchShorterSide)
        return static_cast<float>(std::min(sc.width, sc.height)) /
               std::min(referenceResolution.x, referenceResolution.y);
    // Blending the logarithms makes opposite changes cancel out: twice the reference width and
    // half its height give 1 and -1, which at an even match is a factor of 1.
    float w = std::log2(static_cast<float>(sc.width) / referenceResolution.x);
    float h = std::log2(static_cast<float>(sc.height) / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * m);
}

Rect Canvas::ScreenRect() const {
    Rect screen = ScreenOf(engine());
    glm::vec2 point;
    if (!followNode || !FollowedPoint(point)) return screen;
    // Capping the margin at half the screen keeps the lower clamp bound from passing the upper
    // one.
    const glm::vec2 margin = glm::min(followMargin * scaleFactor(), screen.size() * 0.5f);
    point = glm::clamp(point, screen.min + margin, screen.max - margin);
    // The canvas keeps the screen's size and is centred on the point: on a screen 1000 wide, a
    // point at 700 gives 200 to 1200.
    glm::vec2 shift = point - screen.center();
    return {screen.min + shift, screen.max + shift};
}

bool Canvas::visible() const {
    glm::vec2 point;
    return !followNode || FollowedPoint(point);
}

bool Canvas::FollowedPoint(glm::vec2& out) const {
    Camera* camera = camera_.get();
    // The last camera is kept and searched for again only once it is gone or switched off.
    if (!camera || !camera->isActiveAndEnabled()) {
        camera = engine().FindObjectOfType<Camera>();
        camera_ = Ref<Camera>(camera);
    }
    if (!camera) return false;
    const Screen& sc = engine().screen;
    return camera->WorldToScreenPoint(
        node().position(), {static_cast<float>(sc.width), static_cast<float>(sc.height)}, out);
}

Rect SafeArea::Inside(const Rect& parent, const Rect& screen, float scaleFactor) const {
    const glm::vec2 size = screen.size();
    const float shortSide = std::min(size.x, size.y), longSide = std::max(size.x, size.y);
    const bool longScreen = shortSide > 0 && longSide / shortSide >= kLongScreen;
    const float edge = margin * scaleFactor;
    // The extra inset goes to the two ends of the longer axis. With margin 10, longScreenInset 40
    // and factor 2, a long landscape screen loses 100 pixels left and right and 20 at top and
    // bottom.
    const float end = edge + (longScreen ? longScreenInset * scaleFactor : 0);
    const glm::vec2 inset = size.x > size.y ? glm::vec2(end, edge) : glm::vec2(edge, end);
    // Only the sides that lie on the screen's edges keep clear of them.
    auto on = [](float a, float b) { return std::abs(a - b) < 0.5f; };
    Rect r = parent;
    if (on(parent.min.x, screen.min.x)) r.min.x += inset.x;
    if (on(parent.max.x, screen.max.x)) r.max.x -= inset.x;
    if (on(parent.min.y, screen.min.y)) r.min.y += inset.y;
    if (on(parent.max.y, screen.max.y)) r.max.y -= inset.y;
    // Never turned inside out.
    if (r.min.x > r.max.x) r.min.x = r.max.x = parent.center().x;
    // When the insets exceed the height, the rectangle shrinks to a line at the parent's centre.
    if (r.min.y > r.max.y) r.min.y = r.max.y = parent.center().y;
    return r;
}

Rect Widget::ScreenRect() const {
    return Place(node(), engine()).rect;
}

glm::vec2 Widget::ScreenPosition() const {
    Rect r = ScreenRect();
    return r.min + pivot * r.size();
}

glm::vec2 Widget::lossyScale() const {
    Placement here = Place(node(), engine());
    // Includes the canvas factor, so it turns lengths in local units into screen pixels, as the
    // joystick does with its radius.
    return here.parentScale * here.scaleFactor;
}

void Widget::SetScreenPosition(glm::vec2 p) {
    if (!node().parent()) return;
    Placement parent = Place(*node().parent(), engine());
    Rect pr = parent.rect;
    const Anchoring a = AnchoringOf(this, pr);
    // Solves the point formula in Place for the local position, so both must change together.
    glm::vec2 anchor = pr.min + a.min * pr.size() + a.pivot * (a.max - a.min) * pr.size();
    glm::vec2 perPixel = parent.parentScale * parent.scaleFactor;
    glm::vec3 lp = node().localPosition();
    // An axis scaled to zero cannot be inverted and keeps its old coordinate.
    if (perPixel.x != 0) lp.x = (p.x - anchor.x) / perPixel.x;
    if (perPixel.y != 0) lp.y = (p.y - anchor.y) / perPixel.y;
    node().SetLocalPosition(lp);
}

Canvas* Widget::canvas() const {
    // The search starts at the widget's own node, so a canvas on that node counts.
    for (Node* n = &node(); n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace engine
