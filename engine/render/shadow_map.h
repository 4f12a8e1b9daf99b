#pragma once
// The sun's shadow map: a depth texture rendered from the light, fitted
// around the part of the course in front of the camera.
#include <glm/glm.hpp>

#include "engine/render/frame_view.h"
#include "engine/render/gl.h"

namespace engine::render {

class ShadowMap {
  public:
    ~ShadowMap();
    bool Init(int size);
    // Fits the light's box around the view; returns the light's view-projection.
    const glm::mat4& Fit(const FrameView& view);
    // Binds the map for drawing the casters.
    void Begin();
    void End();
    GLuint texture() const { return texture_; }
    // World to shadow-map texture coordinates (and depth) for the last Begin.
    const glm::mat4& textureMatrix() const { return textureMatrix_; }
    float radius = 28;  // world units covered around the focus point
    float texelSize() const { return 2 * radius / static_cast<float>(size_); }

  private:
    int size_ = 0;
    GLuint texture_ = 0, framebuffer_ = 0;
    glm::mat4 viewProjection_{1}, textureMatrix_{1};
};

}  // namespace engine::render
