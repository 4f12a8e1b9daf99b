#pragma once
// The far land's outlines, drawn from a level's seed: a list of (azimuth,
// height) pairs in degrees around the whole horizon, as the Backdrop
// component takes them. The far layer is higher and smoother, the near one
// lower and busier, so the two read as distance.
#include <vector>

#include "game/levels/level_random.h"
#include "game/levels/themes.h"

namespace game {

std::vector<double> LandOutline(LandShape shape, bool nearLayer, LevelRandom& draw);

}  // namespace game
