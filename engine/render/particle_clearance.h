#pragma once
// Particles thin out around the camera's focus, so an effect played on or
// beside the player's runner (a boost, a landing puff, a rival's dust) never
// buries it: within `radius` of the runner's body, or of the sight line from
// the camera to it, particles fade and shrink, the more the nearer. Plain
// math, no GL.
#include <glm/glm.hpp>

namespace engine::render {

struct ParticleClearance {
    float radius = 1.0f;          // how far from the body or the sight line particles thin
    float bodyHalfHeight = 0.9f;  // the body runs this far above and below the focus point
    float alphaAtFocus = 0.2f;    // the share of a particle's alpha kept on the body itself
    float sizeAtFocus = 0.5f;     // and of its size

    struct Thinning {
        float alpha = 1, size = 1;
    };
    // Starts a frame seen from `eye` with the focus at `focus`.
    void Begin(glm::vec3 eye, glm::vec3 focus);
    // What is kept of a particle at `position` this frame.
    Thinning At(glm::vec3 position) const;

  private:
    glm::vec3 eye_{0}, bodyLow_{0}, bodyHigh_{0}, focus_{0};
};

}  // namespace engine::render
