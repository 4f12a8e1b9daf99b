/*
 * Keeps one drawn stick value until its time runs out; until_ starts at -1, so time 0 draws.
 */
#include "game/autopilot/weave_steering.h"

namespace game {

float WeaveSteering::Stick(double time) {
    if (time >= until_) {
        stick_ = static_cast<float>(draw_.Real(-1, 1));
        until_ = time + draw_.Real(kShortestHold, kLongestHold);
    }
    return stick_;
}

}  // namespace game
