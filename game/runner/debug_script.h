#pragma once
// A debug label: the names of the runner's model node, of its animation
// controller's node and of its rigid body's node, every frame.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

namespace game {

class PlayerScript;

class DebugScript : public engine::Component {
  public:
    engine::Ref<PlayerScript> player;     // found at scene start
    engine::Ref<engine::Text> debugText;  // on this node

    void Start() override;
    void Update() override;
};

}  // namespace game
