#include "engine/render/lit_program.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

namespace engine::render {

void LitProgram::Locate(GLuint program) {
    program_ = program;
    auto u = [&](const char* name) { return glGetUniformLocation(program, name); };
    loc_ = {u("uViewProjection"),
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
}

void LitProgram::Use(const FrameView& view, const LightingUniforms& lighting) const {
    glUseProgram(program_);
    glUniformMatrix4fv(loc_.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniformMatrix4fv(loc_.shadowMatrix, 1, GL_FALSE, glm::value_ptr(lighting.shadowMatrix));
    glUniform1i(loc_.texture, 0);
    glUniform1i(loc_.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, lighting.shadowTexture);
    glActiveTexture(GL_TEXTURE0);
    glUniform1f(loc_.shadowStrength, lighting.shadowTexture ? lighting.shadowStrength : 0.0f);
    glUniform1f(loc_.shadowNormalOffset, lighting.shadowNormalOffset);
    glUniform1f(loc_.shadowSpread, lighting.shadowSpread);
    glUniform2f(loc_.nearFade, lighting.nearFade.x, lighting.nearFade.y);
    glUniform3fv(loc_.toLight, 1, glm::value_ptr(view.toLight));
    glUniform3fv(loc_.lightColor, 1, glm::value_ptr(view.lightColor));
    glUniform3fv(loc_.ambient, 1, glm::value_ptr(view.ambientColor));
    glm::vec3 sky = view.skyColor * 0.15f;
    glUniform3fv(loc_.sky, 1, glm::value_ptr(sky));
    // Fog by depth along the view axis, which is linear across a triangle.
    glUniform4f(loc_.viewDepth, view.cameraForward.x, view.cameraForward.y, view.cameraForward.z,
                -glm::dot(view.cameraForward, view.cameraPosition));
    glUniform3fv(loc_.fogColor, 1, glm::value_ptr(view.horizonColor));
    glUniform2f(loc_.fog, view.fogStart, 1.0f / std::max(view.fogEnd - view.fogStart, 1e-3f));
    glUniform1i(loc_.pointCount, view.pointCount);
    for (int i = 0; i < view.pointCount; ++i) {
        const PointLight& p = view.points[static_cast<size_t>(i)];
        glUniform4f(loc_.pointPosition + i, p.position.x, p.position.y, p.position.z, p.range);
        glUniform3fv(loc_.pointColor + i, 1, glm::value_ptr(p.color));
    }
}

}  // namespace engine::render
