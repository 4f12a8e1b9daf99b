#include "engine/render/particle_clearance.h"

#include <algorithm>

namespace engine::render {

namespace {

float SegmentDistance(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-8f), 0.f, 1.f);
    return glm::distance(p, a + ab * t);
}

}  // namespace

void ParticleClearance::Begin(glm::vec3 eye, glm::vec3 focus) {
    eye_ = eye;
    focus_ = focus;
    bodyLow_ = focus - glm::vec3(0, bodyHalfHeight, 0);
    bodyHigh_ = focus + glm::vec3(0, bodyHalfHeight, 0);
}

ParticleClearance::Thinning ParticleClearance::At(glm::vec3 position) const {
    const float d = std::min(SegmentDistance(position, bodyLow_, bodyHigh_),
                             SegmentDistance(position, eye_, focus_));
    if (d >= radius) return {};
    const float open = glm::smoothstep(0.f, radius, d);
    return {glm::mix(alphaAtFocus, 1.f, open), glm::mix(sizeAtFocus, 1.f, open)};
}

}  // namespace engine::render
