#pragma once
// Turns a level description into a race scene document: the course laid out
// segment by segment, with everything a race needs around it (runners with
// their meters, race manager, camera, light, sound manager, HUD, fall catcher,
// the rivals' target lanes at every gate), and the place around it that the
// level's theme gives (game/levels/scenery.h). The game loads the document as
// it loads a scene file; tools/level_scenes writes the authored ones to disk.
#include <nlohmann/json.hpp>

#include "game/levels/level_description.h"
#include "game/levels/theme_assets.h"

namespace game {

// Throws LevelError when the theme's kit cannot be read (see ThemeAssets::Kit).
nlohmann::json BuildRaceScene(const LevelDescription& level, ThemeAssets& assets);
// A level without a theme: the course alone, over the plain water. Throws
// LevelError for a level that names one.
nlohmann::json BuildRaceScene(const LevelDescription& level);

}  // namespace game
