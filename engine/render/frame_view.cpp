/*
 * Gathers into one FrameView what a frame needs from the scene. A single walk over the live
 * components picks the camera, backdrop and lights; the matrices, axes, sky and fog follow from
 * the camera, with defaults where there is no camera or directional light. The result borrows
 * pointers to the backdrop and the focus node, so it must not outlive them.
 */
#include "engine/render/frame_view.h"

#include "engine/fx/backdrop.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/render/scene_walk.h"

namespace engine::render {

void BuildFrameView(Engine& engine, int width, int height, FrameView& out) {
    out.width = std::max(width, 1);
    // At least 1, so that a zero height cannot divide the aspect ratio.
    out.height = std::max(height, 1);
    out.frameSeconds = engine.clock.frameDeltaTime;
    const Camera* camera = nullptr;
    const Light* sun = nullptr;
    // `out` may carry an earlier frame's values; entries of points from pointCount on are stale.
    out.pointCount = 0;
    out.backdrop = nullptr;
    ForEachLiveComponent(engine, [&](Component& c) {
        if (auto* cam = dynamic_cast<const Camera*>(&c)) {
            if (!camera) camera = cam;
        } else if (auto* land = dynamic_cast<const Backdrop*>(&c)) {
            if (!out.backdrop) out.backdrop = land;
        } else if (auto* light = dynamic_cast<const Light*>(&c)) {
            // Directional lights after the first are dropped, not treated as point lights; so are
            // point lights that no longer fit the array.
            if (light->type == Light::Directional) {
                if (!sun) sun = light;
            } else if (out.pointCount < static_cast<int>(out.points.size())) {
                out.points[static_cast<size_t>(out.pointCount++)] = {
                    light->node().position(), std::max(light->range, 0.01f),
                    glm::vec3(light->color) * light->intensity};
            }
        }
    });

    static const Camera kDefaultCamera;
    const Camera& settings = camera ? *camera : kDefaultCamera;
    glm::vec3 eye{0, 6, -12}, forward = glm::normalize(glm::vec3(0, -0.35f, 1)), up{0, 1, 0};
    if (camera) {
        eye = camera->node().position();
        forward = camera->node().forward();
        up = camera->node().up();
    }
    // The interface's node-following canvases project with the same matrices.
    out.view = Camera::View(eye, forward, up);
    float aspect = static_cast<float>(out.width) / static_cast<float>(out.height);
    out.projection = settings.ProjectionMatrix(aspect);
    out.viewProjection = out.projection * out.view;
    out.cameraPosition = eye;
    out.cameraForward = forward;
    // Forward (0, 0, 1) and up (0, 1, 0) give right (1, 0, 0). The two must not be parallel, or
    // normalize gets a zero vector.
    out.cameraRight = glm::normalize(glm::cross(up, forward));
    out.cameraUp = glm::cross(forward, out.cameraRight);
    out.nearClip = settings.nearClip;
    out.farClip = settings.farClip;
    out.focus = camera ? camera->focus.get() : nullptr;
    // Without a focus the point keeps its former value, so it means something only while focus is
    // set.
    if (out.focus) out.focusPoint = out.focus->position();
    out.skyColor = settings.skyColor;
    out.horizonColor = settings.horizonColor;
    out.ambientColor = settings.ambientColor;
    out.fogStart = settings.fogStart;
    out.fogEnd = settings.fogEnd;

    if (sun) {
        out.toLight = -glm::normalize(sun->node().forward());
        out.lightColor = glm::vec3(sun->color) * sun->intensity;
        out.sunShadows = sun->shadows;
    } else {
        out.toLight = glm::normalize(glm::vec3(-0.4f, 1.0f, -0.3f));
        out.lightColor = glm::vec3(1);
        out.sunShadows = true;
    }
}

}  // namespace engine::render
