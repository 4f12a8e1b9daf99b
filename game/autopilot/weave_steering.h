#pragma once
// Random steering that knows nothing of the course: a stick value drawn from
// the seed and held for a moment, then another. The level checker races it
// to show that steering by chance does not win races.
#include <cstdint>

#include "game/levels/level_random.h"

namespace game {

class WeaveSteering {
  public:
    static constexpr double kShortestHold = 0.3, kLongestHold = 1.2;  // seconds

    explicit WeaveSteering(uint64_t seed) : draw_(seed) {}

    // The stick at game time `time` (called with times that never go back).
    float Stick(double time);

  private:
    LevelRandom draw_;
    double until_ = -1;
    float stick_ = 0;
};

}  // namespace game
