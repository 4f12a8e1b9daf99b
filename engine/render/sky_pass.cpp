#include "engine/render/sky_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"

namespace engine::render {

SkyPass::~SkyPass() {
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::Init(std::string& error) {
    program_ = BuildProgram(shaders::kSkyVertex, shaders::kSkyFragment, error);
    if (!program_) return false;
    inverse_ = glGetUniformLocation(program_, "uInverseViewProjection");
    sky_ = glGetUniformLocation(program_, "uSkyColor");
    horizon_ = glGetUniformLocation(program_, "uHorizonColor");
    bands_ = glGetUniformLocation(program_, "uBands");
    glGenVertexArrays(1, &vao_);  // the strip comes from gl_VertexID
    return true;
}

void SkyPass::Draw(const FrameView& view) {
    glm::mat4 inverse = glm::inverse(view.viewProjection);
    glUseProgram(program_);
    glUniformMatrix4fv(inverse_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(sky_, 1, glm::value_ptr(view.skyColor));
    glUniform3fv(horizon_, 1, glm::value_ptr(view.horizonColor));
    glUniform1f(bands_, static_cast<float>(kBands));
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * (kBands + 1));
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace engine::render
