#include "engine/fx/mesh_renderer.h"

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

}  // namespace engine
