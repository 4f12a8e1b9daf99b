#include "engine/render/sky_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"

namespace engine::render {

SkyBands BandsAboveHorizon(const glm::mat4& inverseViewProjection, int bands) {
    // Along a row of the screen the view direction's height changes sign at
    // most once (its directions lie in a plane), so the row's two ends tell
    // whether any of it looks up.
    auto rowLooksUp = [&](int row) {
        const float y = static_cast<float>(row) / static_cast<float>(bands) * 2 - 1;
        for (float x : {-1.0f, 1.0f}) {
            glm::vec4 far = inverseViewProjection * glm::vec4(x, y, 1, 1);
            glm::vec4 near = inverseViewProjection * glm::vec4(x, y, -1, 1);
            if (far.y / far.w - near.y / near.w > 0) return true;
        }
        return false;
    };
    SkyBands shown;
    bool below = rowLooksUp(0);
    for (int band = 0; band < bands; ++band) {
        const bool above = rowLooksUp(band + 1);
        if (below || above) {
            if (shown.empty()) shown.first = band;
            shown.last = band;
        }
        below = above;
    }
    return shown;
}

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
    // A software GL tests every pixel the strip covers against the depth
    // buffer: the bands below the horizon, often most of the screen, are left out.
    const SkyBands bands = BandsAboveHorizon(inverse, kBands);
    if (bands.empty()) return;
    glUseProgram(program_);
    glUniformMatrix4fv(inverse_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(sky_, 1, glm::value_ptr(view.skyColor));
    glUniform3fv(horizon_, 1, glm::value_ptr(view.horizonColor));
    glUniform1f(bands_, static_cast<float>(kBands));
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 2 * bands.first, 2 * (bands.last - bands.first + 2));
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace engine::render
