#pragma once
// Every race level the game has: the authored ones, whose descriptions sit
// beside their scenes (scenes/NAME.json is made from levels/NAME.level), and
// past the last of them the endless levels generated from their number.
#include <string>

#include "game/levels/level_description.h"

namespace engine {
class Engine;
}

namespace game {

// The description of the race at a build index (1 and on). Throws LevelError
// when an authored scene has no readable description.
LevelDescription LevelAt(const engine::Engine& engine, int buildIndex);

// Lets the engine load the endless levels: build indexes past the list.
void InstallEndlessLevels(engine::Engine& engine);

}  // namespace game
