#pragma once
// The first race's steering hint: a panel over the pre-race panel that shows
// how to steer (drag on the screen, the arrow keys or A/D, a gamepad's stick).
// It shows only while the saved flag "SteeringHintSeen" is not set, and goes
// at the player's first steer, which sets the flag, so a player sees it once.
// A race that ends unsteered takes it away for the results, flag unset.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class PlayerScript;

class SteeringHint : public engine::Component {
  public:
    static constexpr std::string_view kSeenKey = "SteeringHintSeen";  // 1 once seen
    static constexpr float kSteer = 0.2f;                             // a push past this is a steer

    engine::Ref<PlayerScript> player;  // found at scene start

    void Start() override;
    void Update() override;
};

}  // namespace game
