#pragma once
// Turns the menu camera about its own up axis, one degree per second.
#include "engine/core/component.h"

namespace game {

class RotateCamera : public engine::Component {
  public:
    static constexpr float kDegreesPerSecond = 1.0f;
    void Update() override;
};

// Placed on race cameras by the level designer; it does nothing.
class RotateToPlayerDirection : public engine::Component {};

}  // namespace game
