#pragma once
// Raising a runner's movement values, as obstacles do.
namespace game {

class Runner;

// Adds to the forward speed, the jump strength and the model's playback speed.
void Boost(Runner& runner, float speed, float jump, float playback);
// True while the race manager holds the race paused.
bool RacePaused();

}  // namespace game
