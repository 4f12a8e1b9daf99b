#include "engine/render/shadow_map.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

ShadowMap::~ShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool ShadowMap::Init(int size) {
    size_ = size;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // 16 bits of depth: the light's box is 300 units deep, so a step is under
    // half a centimetre, finer than the casters' offset; half the memory of 24
    // bits (which a software GL keeps in 32).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

const glm::mat4& ShadowMap::Fit(const FrameView& view) {
    glm::vec3 dir = -view.toLight;  // the way the light travels
    // lookAt breaks down when up runs along the view direction, so a light within about 18 degrees
    // of vertical takes z as up.
    glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::vec3 focus = view.cameraPosition + view.cameraForward * (radius * 0.7f);
    glm::mat4 lightView = glm::lookAtLH(glm::vec3(0), dir, up);
    // Whole texels only, so the shadows' edges hold still while the camera moves.
    glm::vec4 f = lightView * glm::vec4(focus, 1);
    // With radius 28 and a 1024 map a texel is 0.0547 units, so an x of 10.03 snaps to 183 texels,
    // 10.008. lightView looks from the world origin, which keeps this grid still when the camera
    // moves.
    float texel = 2 * radius / static_cast<float>(size_);
    f.x = std::floor(f.x / texel) * texel;
    f.y = std::floor(f.y / texel) * texel;
    glm::mat4 projection = glm::orthoLH_NO(f.x - radius, f.x + radius, f.y - radius, f.y + radius,
                                           f.z - 150.0f, f.z + 150.0f);
    viewProjection_ = projection * lightView;
    // Clip space runs from -1 to 1, texture coordinates and stored depth from 0 to 1: halve, then
    // add 0.5.
    const glm::mat4 bias =
        glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    textureMatrix_ = bias * viewProjection_;
    return viewProjection_;
}

void ShadowMap::Begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // Whatever drew last (the interface turns depth off), the map needs depth.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 1.0f);  // one step of the 16-bit depth past the slope's
}

void ShadowMap::End() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::render
