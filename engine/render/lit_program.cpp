/*
 * Keeps two builds of one lit shader, with four shadow taps or one, and loads the frame's camera,
 * light, fog and shadow values into whichever is used. Configure names the vertex sources and
 * extra uniforms, Prepare compiles a build when asked for it, and Use selects one and sets its
 * uniforms. Configure must come before Prepare, because a finished build is not made again.
 */
#include "engine/render/lit_program.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"

namespace engine::render {

LitProgram::~LitProgram() {
    for (const Build& b : builds_)
        if (b.program) glDeleteProgram(b.program);
}

// Pointers are stored, not copies of the text, so the strings must outlive the later Prepare
// calls; literals do.
void LitProgram::Configure(std::initializer_list<const char*> vertexParts,
                           std::initializer_list<const char*> extraUniforms) {
    vertexParts_.assign(vertexParts.begin(), vertexParts.end());
    extraNames_.assign(extraUniforms.begin(), extraUniforms.end());
}

bool LitProgram::Prepare(bool softShadows, std::string& error) {
    Build& b = builds_[softShadows ? 1 : 0];
    if (b.program) return true;
    // A failed build is not tried again, and error is filled by the first attempt only.
    if (b.failed) return false;
    std::vector<const char*> vertex{shaders::kVersion};
    vertex.insert(vertex.end(), vertexParts_.begin(), vertexParts_.end());
    GLuint program =
        BuildProgram(vertex,
                     {softShadows ? "#define SHADOW_TAPS 4\n" : "#define SHADOW_TAPS 1\n",
                      shaders::kMeshFragment},
                     error);
    b.failed = program == 0;
    if (!program) return false;
    b.program = program;
    auto u = [&](const char* name) { return glGetUniformLocation(program, name); };
    // The order must match the members of Locations. A uniform the shader does not use gets -1,
    // which glUniform calls silently ignore.
    b.loc = {u("uViewProjection"),
             u("uShadowMatrix"),
             u("uTexture"),
             u("uTextured"),
             u("uShadowMap"),
             u("uShadowStrength"),
             u("uToLight"),
             u("uLightColor"),
             u("uAmbient"),
             u("uSky"),
             u("uViewDepth"),
             u("uFogColor"),
             u("uFog"),
             u("uPointCount"),
             u("uPointPosition"),
             u("uPointColor"),
             u("uShadowNormalOffset"),
             u("uShadowSpread"),
             u("uNearFade")};
    // Extra locations keep the order given to Configure; names past kMaxExtra are dropped.
    for (size_t i = 0; i < extraNames_.size() && i < kMaxExtra; ++i) b.extra[i] = u(extraNames_[i]);
    return true;
}

bool LitProgram::Use(const FrameView& view, const LightingUniforms& lighting) {
    const Build& wanted = builds_[lighting.softShadows() ? 1 : 0];
    // Falls back to the other build when the wanted one is not ready, so shadows may look harder
    // or softer than asked; with neither ready, Use returns false and sets no uniforms.
    current_ = wanted.program ? &wanted : &builds_[lighting.softShadows() ? 0 : 1];
    if (!current_->program) return false;
    const Locations& loc = current_->loc;
    glUseProgram(current_->program);
    glUniformMatrix4fv(loc.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniformMatrix4fv(loc.shadowMatrix, 1, GL_FALSE, glm::value_ptr(lighting.shadowMatrix));
    glUniform1i(loc.texture, 0);
    glUniform1i(loc.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, lighting.shadowTexture);
    // Back to unit 0, which uTexture reads, so that a later texture bind does not replace the
    // shadow map.
    glActiveTexture(GL_TEXTURE0);
    // With no shadow texture the strength is sent as zero, whatever the lighting asks for.
    glUniform1f(loc.shadowStrength, lighting.shadowTexture ? lighting.shadowStrength : 0.0f);
    glUniform1f(loc.shadowNormalOffset, lighting.shadowNormalOffset);
    glUniform1f(loc.shadowSpread, lighting.shadowSpread);
    glUniform2f(loc.nearFade, lighting.nearFade.x, lighting.nearFade.y);
    glUniform3fv(loc.toLight, 1, glm::value_ptr(view.toLight));
    glUniform3fv(loc.lightColor, 1, glm::value_ptr(view.lightColor));
    glUniform3fv(loc.ambient, 1, glm::value_ptr(view.ambientColor));
    glm::vec3 sky = view.skyColor * 0.15f;
    glUniform3fv(loc.sky, 1, glm::value_ptr(sky));
    // Fog by depth along the view axis, which is linear across a triangle.
    glUniform4f(loc.viewDepth, view.cameraForward.x, view.cameraForward.y, view.cameraForward.z,
                -glm::dot(view.cameraForward, view.cameraPosition));
    glUniform3fv(loc.fogColor, 1, glm::value_ptr(view.horizonColor));
    // Sent as a start and a scale: 60 and 250 give 1/190, so depth 155 comes to 95/190 = 0.5. The
    // lower limit avoids dividing by zero when start and end are equal.
    glUniform2f(loc.fog, view.fogStart, 1.0f / std::max(view.fogEnd - view.fogStart, 1e-3f));
    glUniform1i(loc.pointCount, view.pointCount);
    for (int i = 0; i < view.pointCount; ++i) {
        const PointLight& p = view.points[static_cast<size_t>(i)];
        // The light's range travels in the fourth component, beside its position.
        glUniform4f(loc.pointPosition + i, p.position.x, p.position.y, p.position.z, p.range);
        glUniform3fv(loc.pointColor + i, 1, glm::value_ptr(p.color));
    }
    return true;
}

}  // namespace engine::render
