/*
 * Turns a backdrop's far and near outlines into one vertex list, and keeps the inputs beside it so
 * that MadeFrom can tell whether the list still fits.
 */
#include "engine/render/backdrop_strip.h"

#include <cmath>

#include "engine/fx/backdrop.h"

namespace engine::render {

namespace {

// A unit vector with y up: at height 0, azimuth 0 gives (0, 0, 1) and 90 gives (1, 0, 0).
glm::vec3 Direction(float azimuthDegrees, float heightDegrees) {
    const float a = glm::radians(azimuthDegrees), h = glm::radians(heightDegrees);
    return {std::sin(a) * std::cos(h), std::sin(h), std::cos(a) * std::cos(h)};
}

int AddLayer(const std::vector<float>& outline, glm::vec4 color, glm::vec3 horizon, float haze,
             float distance, std::vector<ColouredVertex>& out) {
    // Haze 0 keeps the layer's colour at the foot, 1 gives the horizon's; the colour's own alpha
    // is dropped.
    const glm::vec4 foot(glm::mix(glm::vec3(color), horizon, haze), 1);
    const glm::vec4 top(glm::vec3(color), 1);
    int count = 0;
    // Two floats, azimuth then height, make a foot and a top vertex; an odd last value is skipped.
    for (size_t i = 0; i + 1 < outline.size(); i += 2) {
        const float azimuth = outline[i], height = outline[i + 1];
        out.push_back({Direction(azimuth, -kBackdropFoot) * distance, foot});
        out.push_back({Direction(azimuth, height) * distance, top});
        count += 2;
    }
    return count;
}

}  // namespace

bool BackdropStrip::MadeFrom(const Backdrop& b, glm::vec3 h) const {
    // Without vertices nothing matches, whatever inputs are stored.
    return !vertices.empty() && farOutline == b.farOutline && nearOutline == b.nearOutline &&
           farColor == b.farColor && nearColor == b.nearColor && horizon == h && haze == b.haze;
}

void BuildBackdropStrip(const Backdrop& backdrop, glm::vec3 horizon, float distance,
                        BackdropStrip& out) {
    out.farOutline = backdrop.farOutline;
    out.nearOutline = backdrop.nearOutline;
    out.farColor = backdrop.farColor;
    out.nearColor = backdrop.nearColor;
    out.horizon = horizon;
    out.haze = backdrop.haze;
    // AddLayer appends, so old vertices must go first; the near layer then starts at index
    // farCount.
    out.vertices.clear();
    out.farCount = AddLayer(backdrop.farOutline, backdrop.farColor, horizon, backdrop.haze,
                            distance, out.vertices);
    out.nearCount = AddLayer(backdrop.nearOutline, backdrop.nearColor, horizon, backdrop.haze,
                             distance, out.vertices);
}

}  // namespace engine::render
