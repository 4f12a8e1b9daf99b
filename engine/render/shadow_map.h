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
    // Fits the light's box around the view and binds the map for drawing casters.
    glm::mat4 Begin(const FrameView& view);
    void End();
    GLuint texture() const { return texture_; }
    // World to shadow-map texture coordinates (and depth) for the last Begin.
    const glm::mat4& textureMatrix() const { return textureMatrix_; }
    float radius = 28;  // world units covered around the focus point

  private:
    int size_ = 0;
    GLuint texture_ = 0, framebuffer_ = 0;
    glm::mat4 textureMatrix_{1};
};

}  // namespace engine::render
