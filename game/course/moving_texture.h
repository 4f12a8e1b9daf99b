#pragma once
// Scrolls the main texture of the renderer on its own node by a fixed offset
// per rendered frame (so the speed follows the frame rate), never wrapping.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fx/mesh_renderer.h"

namespace game {

class MovingTexture : public engine::Component {
  public:
    glm::vec2 moveDirection{0};  // texture lengths per frame
    engine::Ref<engine::MeshRenderer> rendererer;

    void Start() override;
    void Update() override;
};

}  // namespace game
