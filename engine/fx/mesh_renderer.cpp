/*
 * Fills a renderer's material and computes the camera's matrices and point conversions. Awake
 * copies the scene-set fields into the material, so changes made through material() last until
 * Awake runs again. Both point conversions use the same projection and view product, worked out
 * afresh at each call, so they agree with each other.
 */
#include "engine/fx/mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
    for (auto& [name, offset] : offsets)
        if (name == property) return offset;
    return glm::vec2(0);
}

void Material::SetTextureOffset(std::string_view property, glm::vec2 offset) {
    for (auto& [name, value] : offsets)
        if (name == property) {
            value = offset;
            return;
        }
    offsets.emplace_back(std::string(property), offset);
}

const std::string* Material::GetTexture(std::string_view property) const {
    if (property == "_BaseMap" || property == "_MainTex") return &texture;
    return nullptr;
}

void MeshRenderer::Awake() {
    material_.color = color;
    material_.texture = texture;
    material_.textureScale = textureScale;
    material_.emission = emission;
    material_.offsets.clear();
}

Material& MeshRenderer::material() {
    return material_;
}

glm::mat4 Camera::View(glm::vec3 eye, glm::vec3 forward, glm::vec3 up) {
    return glm::lookAtLH(eye, eye + forward, up);
}

glm::mat4 Camera::ViewMatrix() const {
    return View(node().position(), node().forward(), node().up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    float vertical = glm::radians(fieldOfView);
    // The angle is converted through the tangents of the half angles: a minimum of 60 at aspect
    // 0.5 gives tan(30°) / 0.5 = 1.155, about 98 degrees. The cap of 120 limits this widening
    // only, not a larger fieldOfView.
    if (minHorizontalFieldOfView > 0 && aspect > 0) {
        float tall = 2 * std::atan(std::tan(glm::radians(minHorizontalFieldOfView) / 2) / aspect);
        vertical = std::max(vertical, std::min(tall, glm::radians(120.0f)));
    }
    return glm::perspectiveLH_NO(vertical, aspect, nearClip, farClip);
}

bool Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize, glm::vec2& out) const {
    if (screenSize.x <= 0 || screenSize.y <= 0) return false;
    glm::vec4 clip =
        ProjectionMatrix(screenSize.x / screenSize.y) * ViewMatrix() * glm::vec4(world, 1);
    // w is the distance along the view axis, so with a positive nearClip this also rules out
    // dividing by zero and mirroring points from behind.
    if (clip.w <= nearClip) return false;
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    out = (ndc * 0.5f + 0.5f) * screenSize;
    return true;
}

glm::vec3 Camera::ScreenPointToWorld(glm::vec2 screen, glm::vec2 screenSize, float depth) const {
    const glm::vec3 eye = node().position();
    if (screenSize.x <= 0 || screenSize.y <= 0) return eye + node().forward() * depth;
    glm::mat4 inverse = glm::inverse(ProjectionMatrix(screenSize.x / screenSize.y) * ViewMatrix());
    glm::vec2 ndc = screen / screenSize * 2.0f - 1.0f;
    glm::vec4 far = inverse * glm::vec4(ndc, 1, 1);
    glm::vec3 ray = glm::vec3(far) / far.w - eye;
    float along = glm::dot(ray, node().forward());
    // The ray reaches to the far plane and is scaled until its forward part equals depth: along
    // 500 and depth 10 keep a fiftieth of it.
    return along > 0 ? eye + ray * (depth / along) : eye + node().forward() * depth;
}

}  // namespace engine
