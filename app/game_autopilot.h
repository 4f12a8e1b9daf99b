#pragma once
// Hands the game's autopilot to the command line's `--autopilot` seam.
namespace app {

struct Options;

// `--races K` ends the run after K results; a headless run of a scene file is one race.
void RegisterGameAutopilot(const Options& options);

}  // namespace app
