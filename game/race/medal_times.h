#pragma once
// A race level's medal times, written into the scene from the level's
// description: a finish within `gold` seconds earns gold, within `silver`
// silver, within `bronze` bronze. All 0: the level has no medals.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

// Better medals are larger, so the best of two is their maximum.
enum class Medal : int { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

// "GOLD", "SILVER", "BRONZE", or empty.
const char* MedalName(Medal medal);
// The medal's colour on a badge; `none` without one.
glm::vec4 MedalColour(Medal medal, glm::vec4 none);

class MedalTimes : public engine::Component {
  public:
    float gold = 0, silver = 0, bronze = 0;

    Medal For(int64_t milliseconds) const;
};

}  // namespace game
