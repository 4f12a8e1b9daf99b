#pragma once
// Hands the game's autopilot to the command line's `--autopilot` seam.
#include "game/autopilot/autopilot.h"

namespace app {

struct Options;

// `--races K` ends the run after K results; a headless run of a scene file is
// one race. The level checker picks the driver; the weave driver's steering
// is seeded from the run's seed.
void RegisterGameAutopilot(const Options& options,
                           game::Autopilot::Driver driver = game::Autopilot::Driver::Able);

}  // namespace app
