#pragma once
// A volume at a platform's edge: a runner whose body leaves it jumps. The
// runner's own jump guard refuses a jump inside the previous jump's wait.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class PlayerScript;

class EdgeWall : public engine::Component {
  public:
    engine::Ref<PlayerScript> player;  // found at scene start

    void Start() override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
