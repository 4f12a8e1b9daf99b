#pragma once
// Where each level's best run is kept: a folder "runs" beside the saved
// progress file, one "level_N.json" per level. Progress kept in memory (a
// headless run without a file) keeps no runs.
#include <string>

namespace engine {
class Engine;
}

namespace game {

// The best run's file of a level; empty when runs are not kept.
std::string BestRunPath(engine::Engine& engine, int level);

}  // namespace game
