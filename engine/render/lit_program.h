#pragma once
// A program that lights its vertices like the mesh pass does (the sun with
// its shadow map, ambient and sky light, point lights, fog): where its
// lighting uniforms are, and setting them for a frame.
#include <glm/glm.hpp>

#include "engine/render/frame_view.h"
#include "engine/render/gl.h"

namespace engine::render {

struct LightingUniforms {
    glm::mat4 shadowMatrix{1};  // world to shadow-map texture space
    GLuint shadowTexture = 0;
    float shadowStrength = 0;
    float shadowNormalOffset = 0;
    float shadowSpread = 0;          // how far the shadow taps lie apart, in texture coordinates
    glm::vec2 nearFade{0.6f, 2.2f};  // view depths where near pixels are gone, and whole
};

class LitProgram {
  public:
    void Locate(GLuint program);
    // Uses the program and sets the frame's light; the shadow map goes on
    // texture unit 1, the surface texture (uTexture) is unit 0.
    void Use(const FrameView& view, const LightingUniforms& lighting) const;
    GLuint program() const { return program_; }
    GLint textured() const { return loc_.textured; }

  private:
    GLuint program_ = 0;
    struct Locations {
        GLint viewProjection, shadowMatrix, texture, textured, shadowMap, shadowStrength, toLight,
            lightColor, ambient, sky, viewDepth, fogColor, fog, pointCount, pointPosition,
            pointColor, shadowNormalOffset, shadowSpread, nearFade;
    } loc_{};
};

}  // namespace engine::render
