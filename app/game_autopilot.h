#pragma once
// Hands the game's autopilot to the command line's `--autopilot` seam.
namespace app {

void RegisterGameAutopilot();

}  // namespace app
