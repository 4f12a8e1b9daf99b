/*
 * Scales a particle's alpha and size by its distance to the nearer of two segments, which Begin
 * must set before At is called.
 */
#include "engine/render/particle_clearance.h"

#include <algorithm>

#include "engine/render/segment_distance.h"

namespace engine::render {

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
    // With radius 1 and d 0.5, open is 0.5, so the default alpha becomes 0.6 and size 0.75.
    const float open = glm::smoothstep(0.f, radius, d);
    return {glm::mix(alphaAtFocus, 1.f, open), glm::mix(sizeAtFocus, 1.f, open)};
}

}  // namespace engine::render
