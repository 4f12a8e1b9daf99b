#pragma once
// Critically damped approach of a point to a target: reaches it in about
// `smoothTime` seconds, never overshoots, has no speed limit. `velocity` is
// the caller's state between calls.
#include <glm/glm.hpp>

namespace game {

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);

}  // namespace game
