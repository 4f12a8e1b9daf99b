#include "engine/fx/trail_renderer.h"

#include <algorithm>

#include "engine/app/engine.h"

namespace engine {

void TrailRenderer::Update() {
    float dt = engine().clock.deltaTime();
    for (auto& p : points_) p.age += dt;
    // Points are kept oldest first, so the expired ones are at the front.
    auto keep = std::find_if(points_.begin(), points_.end(),
                             [this](const Point& p) { return p.age <= time; });
    points_.erase(points_.begin(), keep);
    if (!emitting) return;
    glm::vec3 here = node().position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) {
        if (points_.capacity() == points_.size())
            points_.reserve(std::max<size_t>(64, points_.size() * 2));
        points_.push_back({here, 0});
    }
}

}  // namespace engine
