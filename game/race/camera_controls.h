#pragma once
// The race camera: keeps the offset to the player's runner it has at scene
// start and follows the runner smoothly, once per physics step.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class PlayerScript;

class CameraControls : public engine::Component {
  public:
    glm::vec3 offset{0};          // camera minus runner position, taken at scene start
    glm::vec3 playerPosition{0};  // the runner's position at this step
    engine::Ref<PlayerScript> player;
    glm::vec3 velocity{0};         // the smoothing's state between steps
    float cameraSmoothing = 0.2f;  // seconds; shrunk by the race manager after the end

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
