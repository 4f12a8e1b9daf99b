#include "game/course/moving_texture.h"

namespace game {

void MovingTexture::Start() {
    rendererer = engine::Ref<engine::MeshRenderer>(node().GetComponent<engine::MeshRenderer>());
}

void MovingTexture::Update() {
    // The renderer's own material, so surfaces that share a look scroll apart.
    engine::Material& material = rendererer->material();
    material.SetTextureOffset("_BaseMap", material.GetTextureOffset("_BaseMap") + moveDirection);
}

}  // namespace game
