#pragma once
// Puts the engine together for a run: assets, build list, the game's types,
// the seed and where the log goes; the saved progress is opened separately,
// once the arguments are known to be good, so a bad command line touches no file.
#include <string>

namespace engine {
class Engine;
class Log;
}  // namespace engine

namespace app {

struct Options;

void SetUpEngine(engine::Engine& engine, const Options& options);
void OpenSavedProgress(engine::Engine& engine, const Options& options);
// A headless engine with default options and its (in-memory) progress, quiet:
// what tests and benchmarks that play real scenes start from.
void SetUpQuietHeadless(engine::Engine& engine);
// The asset folder for these options.
std::string AssetFolder(const Options& options);
// Where the saved progress lives for these options; when the user's data
// folder cannot be made, `log` is told where progress goes instead.
std::string SavePath(const Options& options, engine::Log* log = nullptr);

}  // namespace app
