#pragma once
// Turns a level description into a race scene document: the course laid out
// segment by segment, with everything a race needs around it (runners with
// their meters, race manager, camera, light, sound manager, HUD, fall catcher,
// the rivals' target lanes at every gate). The game loads the document as it
// loads a scene file; tools/level_scenes writes the authored ones to disk.
#include <nlohmann/json.hpp>

#include "game/levels/level_description.h"

namespace game {

nlohmann::json BuildRaceScene(const LevelDescription& level);

}  // namespace game
