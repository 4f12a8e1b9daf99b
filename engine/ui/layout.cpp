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
    glm::vec2 parentScale{1};
    float scaleFactor = 1;
};

Rect ScreenOf(const Engine& e) {
    return {{0, 0}, {static_cast<float>(e.screen.width), static_cast<float>(e.screen.height)}};
}

// A node without a widget stretches over its parent's rectangle, so plain
// grouping nodes between widgets still move and scale what is under them.
Placement Place(const Node& n, const Engine& e) {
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
    glm::vec2 aMin = w ? w->anchorMin : glm::vec2(0), aMax = w ? w->anchorMax : glm::vec2(1);
    glm::vec2 pivot = w ? w->pivot : glm::vec2(0.5f), size = w ? w->size : glm::vec2(0);
    glm::vec2 own(n.localScale());
    glm::vec2 s = ps * own;
    float sf = parent.scaleFactor;

    Placement out;
    out.anchorMin = parent.rect.min + aMin * parent.rect.size();
    out.anchorSpan = (aMax - aMin) * parent.rect.size();
    glm::vec2 point =
        out.anchorMin + pivot * out.anchorSpan + glm::vec2(n.localPosition()) * sf * ps;
    glm::vec2 extent = out.anchorSpan * own + size * sf * s;
    out.rect.min = point - pivot * extent;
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
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || sc.width <= 0 || sc.height <= 0)
        return 1;
    float w = std::log2(static_cast<float>(sc.width) / referenceResolution.x);
    float h = std::log2(static_cast<float>(sc.height) / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * m);
}

Rect Canvas::ScreenRect() const {
    Rect screen = ScreenOf(engine());
    glm::vec2 point;
    if (!followNode || !FollowedPoint(point)) return screen;
    glm::vec2 shift = point - screen.center();
    return {screen.min + shift, screen.max + shift};
}

bool Canvas::visible() const {
    glm::vec2 point;
    return !followNode || FollowedPoint(point);
}

bool Canvas::FollowedPoint(glm::vec2& out) const {
    Camera* camera = camera_.get();
    if (!camera || !camera->isActiveAndEnabled()) {
        camera = engine().FindObjectOfType<Camera>();
        camera_ = Ref<Camera>(camera);
    }
    if (!camera) return false;
    const Screen& sc = engine().screen;
    return camera->WorldToScreenPoint(
        node().position(), {static_cast<float>(sc.width), static_cast<float>(sc.height)}, out);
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
    return here.parentScale * here.scaleFactor;
}

void Widget::SetScreenPosition(glm::vec2 p) {
    if (!node().parent()) return;
    Placement parent = Place(*node().parent(), engine());
    Rect pr = parent.rect;
    glm::vec2 anchor = pr.min + anchorMin * pr.size() + pivot * (anchorMax - anchorMin) * pr.size();
    glm::vec2 perPixel = parent.parentScale * parent.scaleFactor;
    glm::vec3 lp = node().localPosition();
    if (perPixel.x != 0) lp.x = (p.x - anchor.x) / perPixel.x;
    if (perPixel.y != 0) lp.y = (p.y - anchor.y) / perPixel.y;
    node().SetLocalPosition(lp);
}

Canvas* Widget::canvas() const {
    for (Node* n = &node(); n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace engine
