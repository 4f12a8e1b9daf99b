#pragma once
// The far land around a scene: up to two silhouettes standing on the horizon
// (a far one and a nearer one in front of it), drawn behind everything with
// the sky. Each outline is a list of (azimuth, height) pairs in degrees: the
// azimuth turns from world +Z towards +X and climbs from 0 to 360 (two pairs
// at one azimuth make a sheer side), the height is above the horizon.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Backdrop : public Component {
  public:
    glm::vec4 farColor{0.5f, 0.55f, 0.65f, 1};
    std::vector<float> farOutline;
    glm::vec4 nearColor{0.35f, 0.4f, 0.5f, 1};
    std::vector<float> nearOutline;
    // How much of the horizon colour the foot of the land takes (haze).
    float haze = 0.6f;
};

}  // namespace engine
