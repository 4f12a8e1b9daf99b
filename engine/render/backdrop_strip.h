#pragma once
// A Backdrop's silhouettes as triangle strips around the viewer: each outline
// point gives a foot (below the horizon, hazed towards the horizon colour)
// and a top in the layer's colour, `distance` from the eye. The strips are
// drawn with the view's rotation only, so the land stays as far as the sky.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/coloured_program.h"

namespace engine {
class Backdrop;
}

namespace engine::render {

struct BackdropStrip {
    std::vector<ColouredVertex> vertices;  // the far layer's, then the near one's
    int farCount = 0, nearCount = 0;
    // Whether these strips are what `backdrop` under `horizon` makes.
    bool MadeFrom(const Backdrop& backdrop, glm::vec3 horizon) const;

    // What they were made from.
    std::vector<float> farOutline, nearOutline;
    glm::vec4 farColor{0}, nearColor{0};
    glm::vec3 horizon{0};
    float haze = 0;
};

// The foot of every silhouette, degrees below the horizon: under the far
// edge of the ground the camera sees.
constexpr float kBackdropFoot = 4;

void BuildBackdropStrip(const Backdrop& backdrop, glm::vec3 horizon, float distance,
                        BackdropStrip& out);

}  // namespace engine::render
