#pragma once
// Puts the engine together for a run: assets, build list, the game's types,
// the saved progress, the seed and where the log goes.
#include <string>

namespace engine {
class Engine;
}

namespace app {

struct Options;

void SetUpEngine(engine::Engine& engine, const Options& options);
// Where the saved progress lives for these options.
std::string SavePath(const Options& options);

}  // namespace app
