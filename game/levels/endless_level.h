#pragma once
// The levels past the last authored one, generated from their level number
// alone: the same number always gives the same course, look and field. They
// begin where the authored series ends, and each one is a little harder than
// the one before (longer, denser, faster rivals) until the difficulty reaches
// its cap.
#include "game/levels/level_description.h"

namespace game {

// Endless levels after this many reach the full difficulty.
constexpr int kEndlessRampLevels = 20;

// `levelNumber` counts from the tutorial (0); `firstEndless` is the number of
// the first generated level (the count of authored levels).
LevelDescription EndlessLevel(int levelNumber, int firstEndless);

// How hard an endless level is, from 0 (the first) to 1 (the cap).
double EndlessDifficulty(int levelNumber, int firstEndless);

}  // namespace game
