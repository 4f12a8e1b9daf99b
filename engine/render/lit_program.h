#pragma once
// A program that lights its vertices like the mesh pass does (the sun with
// its shadow map, ambient and sky light, point lights, fog): where its
// lighting uniforms are, and setting them for a frame. It comes in two
// builds, hard shadows (one tap) and soft ones (four), each made the first
// time a frame asks for it, so only the picture quality in use is compiled.
#include <array>
#include <glm/glm.hpp>
#include <initializer_list>
#include <string>
#include <vector>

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
    bool softShadows() const { return shadowSpread > 0; }
};

class LitProgram {
  public:
    static constexpr size_t kMaxExtra = 4;
    ~LitProgram();
    // The vertex stage's parts (after the version line) and the names of the
    // pass's own uniforms, found in each build (`extra(i)`).
    void Configure(std::initializer_list<const char*> vertexParts,
                   std::initializer_list<const char*> extraUniforms = {});
    // Builds the program for this shadow filter unless it is built. False
    // with `error` set when it does not compile.
    bool Prepare(bool softShadows, std::string& error);
    // Uses the build for the lighting's shadow filter (Prepare'd, else the
    // other one) and sets the frame's light; the shadow map goes on texture
    // unit 1, the surface texture (uTexture) is unit 0. False when neither is built.
    bool Use(const FrameView& view, const LightingUniforms& lighting);
    GLint textured() const { return current_->loc.textured; }
    GLint extra(size_t i) const { return current_->extra[i]; }

  private:
    struct Locations {
        GLint viewProjection, shadowMatrix, texture, textured, shadowMap, shadowStrength, toLight,
            lightColor, ambient, sky, viewDepth, fogColor, fog, pointCount, pointPosition,
            pointColor, shadowNormalOffset, shadowSpread, nearFade;
    };
    struct Build {
        GLuint program = 0;
        Locations loc{};
        std::array<GLint, kMaxExtra> extra{};
        bool failed = false;  // tried once: not again every frame
    };
    std::vector<const char*> vertexParts_;
    std::vector<const char*> extraNames_;
    Build builds_[2];  // hard, soft
    const Build* current_ = &builds_[0];
};

}  // namespace engine::render
