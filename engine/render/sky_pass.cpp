#include "engine/render/sky_pass.h"

#include <cmath>

#include "engine/fx/backdrop.h"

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
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (landVao_) glDeleteVertexArrays(1, &landVao_);
    if (landBuffer_) glDeleteBuffers(1, &landBuffer_);
}

void SkyPass::Init() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof strip_, nullptr, GL_STREAM_DRAW);
    ColouredProgram::PointVertices(buffer_);
    glGenVertexArrays(1, &landVao_);
    glGenBuffers(1, &landBuffer_);
    glBindVertexArray(landVao_);
    ColouredProgram::PointVertices(landBuffer_);
    glBindVertexArray(0);
    land_.vertices.reserve(1024);
}

void SkyPass::Draw(const FrameView& view) {
    glm::mat4 inverse = glm::inverse(view.viewProjection);
    // A software GL tests every pixel the strip covers against the depth
    // buffer: the bands below the horizon, often most of the screen, are left out.
    const SkyBands bands = BandsAboveHorizon(inverse, kBands);
    if (bands.empty()) return;
    DrawSky(view, inverse, bands);
    if (view.backdrop) DrawBackdrop(view);
}

void SkyPass::DrawSky(const FrameView& view, const glm::mat4& inverse, const SkyBands& bands) {
    // Vertex pairs climb the screen, one band each, on the far plane; each is
    // coloured by how far up it looks, from the horizon to the sky.
    const int first = 2 * bands.first, count = 2 * (bands.last - bands.first + 2);
    for (int i = first; i < first + count; ++i) {
        const glm::vec2 p(static_cast<float>(i & 1) * 2 - 1,
                          static_cast<float>(i >> 1) / static_cast<float>(kBands) * 2 - 1);
        const glm::vec4 far = inverse * glm::vec4(p, 1, 1);
        const glm::vec4 near = inverse * glm::vec4(p, -1, 1);
        const glm::vec3 d = glm::normalize(glm::vec3(far) / far.w - glm::vec3(near) / near.w);
        const float up = std::pow(glm::clamp(d.y, 0.0f, 1.0f), 0.6f);
        strip_[static_cast<size_t>(i - first)] = {
            glm::vec3(p, 1), glm::vec4(glm::mix(view.horizonColor, view.skyColor, up), 1)};
    }
    program_.Use(glm::mat4(1));  // already where the screen shows them
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(static_cast<size_t>(count) * sizeof(ColouredVertex)),
                    strip_.data());
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void SkyPass::DrawBackdrop(const FrameView& view) {
    const Backdrop& backdrop = *view.backdrop;
    // Inside the far plane, so everything nearer hides it.
    const float distance = view.farClip * 0.9f;
    if (!land_.MadeFrom(backdrop, view.horizonColor)) {
        BuildBackdropStrip(backdrop, view.horizonColor, distance, land_);
        const size_t bytes = land_.vertices.size() * sizeof(ColouredVertex);
        glBindBuffer(GL_ARRAY_BUFFER, landBuffer_);
        if (bytes > landCapacity_) {
            landCapacity_ = bytes;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), land_.vertices.data(),
                         GL_STATIC_DRAW);
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes),
                            land_.vertices.data());
        }
    }
    if (land_.vertices.empty()) return;
    // The view's turn alone: the land keeps its distance however the camera moves.
    glm::mat4 turn = view.view;
    turn[3] = glm::vec4(0, 0, 0, 1);
    program_.Use(view.projection * turn);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(landVao_);
    if (land_.farCount) glDrawArrays(GL_TRIANGLE_STRIP, 0, land_.farCount);
    if (land_.nearCount) glDrawArrays(GL_TRIANGLE_STRIP, land_.farCount, land_.nearCount);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace engine::render
