#pragma once
// Keeps the camera's focus in sight. A mesh that stands between the camera
// and the focus fades to see-through while it is in the way (and back when it
// is not). A mesh that comes close to the camera is marked so that its pixels
// fade by their depth (in the mesh shader) instead of being cut open by the
// near plane. Plain math on boxes, no GL.
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Node;
}

namespace engine::render {

// A mesh's box in the world: centre, unit axes and half sizes along them.
struct WorldBox {
    glm::vec3 centre{0};
    glm::vec3 axis[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    glm::vec3 half{0};
    // The box of local bounds [min, max] under `model` (rotation, scale, shift).
    static WorldBox From(const glm::mat4& model, glm::vec3 min, glm::vec3 max);
    float DistanceTo(glm::vec3 point) const;
    // How far along `direction` (a unit vector) from `origin` its nearest corner lies.
    float NearestAlong(glm::vec3 origin, glm::vec3 direction) const;
    // Whether the segment a-b passes within `margin` of the box.
    bool MeetsSegment(glm::vec3 a, glm::vec3 b, float margin) const;
};

class OcclusionFade {
  public:
    // How see-through a mesh in the way gets, and how fast it fades (per second).
    float blockingAlpha = 0.15f;
    // A figure (an animated model: another runner) nearer the camera than the
    // focus by more than crowdMargin looms two or three times the focus's size
    // on screen: it thins to crowdAlpha, so the focus stands out of the pack.
    float crowdAlpha = 0.55f;
    float crowdMargin = 1.0f;
    float fadeRate = 5;
    // Pixels closer than nearFadeEnd to the camera fade; at nearFadeStart they are gone.
    float nearFadeStart = 0.6f, nearFadeEnd = 2.2f;
    // The sight line's half thickness: thin enough that a wall the focus runs
    // along, or the floor it stands on, is not in the way.
    float sightRadius = 0.3f;
    // Sight lines run to the focus point and this far above it (a runner's head).
    float focusHeight = 0.6f;

    struct MeshFade {
        float alpha = 1;          // the whole mesh's alpha factor
        bool nearCamera = false;  // some of it is close enough for its pixels to fade
    };
    // Starts a frame seen from `eye`; without a focus only the near fade acts.
    void BeginFrame(glm::vec3 eye, const glm::vec3* focus, float frameSeconds);
    // How one mesh is faded this frame. `key` tells the same mesh apart from
    // frame to frame while it fades; a `figure` also thins in front of the focus.
    MeshFade Fade(const void* key, const WorldBox& box, glm::vec3 sphereCentre, float sphereRadius,
                  bool figure = false);
    // Forgets meshes that were not asked about this frame.
    void EndFrame();
    // Whether `node` is the focus or under it: the focus itself never fades.
    static bool InFocus(const Node* node, const Node* focus);

  private:
    struct Fading {
        const void* key;
        float alpha;
        bool seen;
    };
    Fading* Find(const void* key);
    std::vector<Fading> fading_;
    bool Blocks(const WorldBox& box, glm::vec3 sphereCentre, float sphereRadius) const;
    bool InFront(glm::vec3 centre) const;
    glm::vec3 eye_{0}, focus_[2]{};
    bool hasFocus_ = false;
    float step_ = 0;
};

}  // namespace engine::render
