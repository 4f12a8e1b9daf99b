/*
 * Projects a point of the widget into the world at a fixed depth, measures how much world one
 * pixel covers there, and derives the node's scale and then its position from the two.
 */
#include "engine/ui/place_in_view.h"

#include <glm/geometric.hpp>

#include "engine/app/engine.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/ui/widget.h"

namespace engine {

void PlaceInView::Update() {
    Widget* w = widget.get();
    if (!w || !w->isActiveAndEnabled()) return;
    Camera* camera = camera_.get();
    if (!camera || !camera->isActiveAndEnabled()) {
        camera = engine().FindObjectOfType<Camera>();
        camera_ = Ref<Camera>(camera);
        if (!camera) return;
    }
    const glm::vec2 screen(static_cast<float>(engine().screen.width),
                           static_cast<float>(engine().screen.height));
    const Rect r = w->ScreenRect();
    const glm::vec3 at = camera->ScreenPointToWorld(r.min + widgetPoint * r.size(), screen, depth);

    // World units per screen pixel at that depth.
    const glm::vec3 across =
        camera->ScreenPointToWorld(r.min + widgetPoint * r.size() + glm::vec2(1, 0), screen, depth);
    const float perPixel = glm::length(across - at);
    glm::vec3 scale = node().localScale();
    // A widget 200 pixels wide at 0.01 units per pixel spans 2 units, so a fitWidth of 4 gives a
    // scale of 0.5. Zero marks an axis that is not fitted.
    const float sx = fitWidth > 0 ? r.size().x * perPixel / fitWidth : 0;
    const float sy = fitHeight > 0 ? r.size().y * perPixel / fitHeight : 0;
    if (sx > 0 && sy > 0)
        scale = {sx, sy, scale.z};
    else if (sx > 0 || sy > 0)
        scale = glm::vec3(sx > 0 ? sx : sy);
    if (scale != node().localScale()) node().SetLocalScale(scale);
    // The model point lies at the node's position plus this rotated, scaled offset; subtracting it
    // brings that point onto the target.
    node().SetPosition(at - node().rotation() * (scale * modelPoint));
}

}  // namespace engine
