#pragma once
// The distance from a point to the segment a-b.
#include <algorithm>
#include <glm/glm.hpp>

namespace engine::render {

inline float SegmentDistance(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-8f), 0.f, 1.f);
    return glm::distance(p, a + ab * t);
}

}  // namespace engine::render
