#pragma once
// Sets the light on its node to the race scene's light amount at scene start.
#include "engine/core/component.h"

namespace game {

class LightSettings : public engine::Component {
  public:
    void Start() override;
};

}  // namespace game
