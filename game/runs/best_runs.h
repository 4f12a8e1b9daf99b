#pragma once
// Where each level's best run is kept: a folder of the saved progress file's
// own beside it, one "level_N.json" per level, so a save races only its own
// ghosts. The default save, "progress.db", keeps them in "runs"; any other
// save FILE in "FILE.runs". Progress kept in memory (a headless run without a
// file) keeps no runs.
#include <string>

namespace engine {
class Engine;
}

namespace game {

// The folder of a save file's best runs; empty for progress kept in memory.
std::string BestRunFolder(const std::string& save);

// The best run's file of a level; empty when runs are not kept.
std::string BestRunPath(engine::Engine& engine, int level);

}  // namespace game
