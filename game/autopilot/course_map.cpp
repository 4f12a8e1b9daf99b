/*
 * Turns a scene's box colliders into plain world-space boxes and answers questions about them.
 * Survey fills three lists, and the queries only read those, so nothing is found before the first
 * Survey and later scene changes go unseen until the next. PlatformUnder, PlatformAt and WallAlong
 * return pointers into the lists, which another Survey invalidates; Joined returns a copy. Course
 * runs along z, lanes lie side by side in x, and y is height.
 */
#include "game/autopilot/course_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/course/obstacles.h"

namespace game {

// Starts from an inside-out box, so the first corner sets both bounds. A turned collider gets the
// upright box around it, which is larger than the collider: 2 by 1 units turned 45 degrees about y
// spans about 2.12 in x.
CourseBox WorldBox(const engine::BoxCollider& box) {
    const glm::mat4 toWorld = box.node().localToWorld();
    CourseBox out{glm::vec3(std::numeric_limits<float>::max()),
                  glm::vec3(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the number picks one axis's side: corner 5 (binary 101) is +x, -y, +z.
        // Halves are used because size is the full extent.
        glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                       (corner & 4) ? 0.5f : -0.5f);
        glm::vec3 p = glm::vec3(toWorld * glm::vec4(box.center + sign * box.size, 1.0f));
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

void CourseMap::Survey(const engine::Scene& scene) {
    platforms_.clear();
    walls_.clear();
    features_.clear();
    const int ground = engine::LayerFromName("Ground");
    const int wall = engine::LayerFromName("Wall");
    for (engine::BoxCollider* box : scene.FindObjectsOfType<engine::BoxCollider>()) {
        // Obstacle volumes are triggers, so they must be collected before the next line skips
        // triggers. Their layer does not matter.
        if (box->isTrigger)
            if (auto* obstacle = box->node().GetComponent<Obstacles>())
                features_.push_back({WorldBox(*box), static_cast<int>(obstacle->obstaclesType)});
        if (box->isTrigger || box->attachedRigidbody()) continue;  // only the fixed course
        if (box->node().layer == ground) platforms_.push_back(WorldBox(*box));
        if (box->node().layer == wall) walls_.push_back(WorldBox(*box));
    }
    // Stable: features level with each other keep the scene's order, whichever
    // standard library sorts them (std::sort leaves ties in its own order).
    std::stable_sort(
        features_.begin(), features_.end(),
        [](const CourseFeature& a, const CourseFeature& b) { return a.box.min.z < b.box.min.z; });
}

const CourseBox* CourseMap::PlatformUnder(float x, float z, float maxTop) const {
    const CourseBox* best = nullptr;
    for (const CourseBox& p : platforms_)
        if (p.CoversX(x) && p.CoversZ(z) && p.max.y <= maxTop && (!best || p.max.y > best->max.y))
            best = &p;
    return best;
}

// Two passes: a platform spanning z wins however far aside it lies, and only when there is none
// does the nearest start beyond fromZ count. On equal gaps the earlier in the list stays.
const CourseBox* CourseMap::PlatformAt(float x, float z, float fromZ, float maxTop) const {
    auto sideGap = [x](const CourseBox& p) {
        return p.CoversX(x) ? 0.0f : std::min(std::abs(p.min.x - x), std::abs(p.max.x - x));
    };
    const CourseBox* best = nullptr;
    for (const CourseBox& p : platforms_)
        if (p.CoversZ(z) && p.max.y <= maxTop && (!best || sideGap(p) < sideGap(*best))) best = &p;
    if (best) return best;
    for (const CourseBox& p : platforms_)
        if (p.min.z > fromZ && p.max.y <= maxTop && (!best || p.min.z < best->min.z)) best = &p;
    return best;
}

// Repeats until a full pass adds nothing, since a piece may touch only after another has joined.
// From 0..2, with 4..6 listed before 2..4, the first pass reaches 4 and the second 6. Growth must
// exceed 0.05, so the loop ends. Only x widens; the z range and top stay those of the piece.
CourseBox CourseMap::Joined(const CourseBox& piece, float z) const {
    CourseBox out = piece;
    for (bool grew = true; grew;) {
        grew = false;
        for (const CourseBox& p : platforms_) {
            if (!p.CoversZ(z) || std::abs(p.max.y - out.max.y) > 0.05f) continue;
            if (p.max.x >= out.min.x - 0.05f && p.min.x < out.min.x - 0.05f) {
                out.min.x = p.min.x;
                grew = true;
            }
            if (p.min.x <= out.max.x + 0.05f && p.max.x > out.max.x + 0.05f) {
                out.max.x = p.max.x;
                grew = true;
            }
        }
    }
    return out;
}

const CourseBox* CourseMap::WallAlong(float x, float y, float z0, float z1, float reach) const {
    const CourseBox* best = nullptr;
    // Distance to the nearer side face, so an x inside the wall still has a gap above zero.
    auto gap = [x](const CourseBox& w) {
        return std::min(std::abs(w.min.x - x), std::abs(w.max.x - x));
    };
    for (const CourseBox& w : walls_) {
        // A wall run needs a long wall beside the runner, not a wall across its way.
        const bool beside = w.max.z - w.min.z > 2.0f * (w.max.x - w.min.x);
        if (beside && w.min.z <= z0 && w.max.z >= z1 && w.min.y <= y && w.max.y >= y &&
            gap(w) <= reach && (!best || gap(w) < gap(*best)))
            best = &w;
    }
    return best;
}

}  // namespace game
