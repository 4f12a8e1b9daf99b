#pragma once
// Runs independent pieces of work on a pool of worker processes, at most
// `jobs` at a time: each piece runs in a fresh fork of this process, so
// nothing static of one (the game's singletons, the engine's registrations)
// can meet another's. The results come back in the pieces' order, whatever
// the pool's size; with one job everything runs here, one piece after the
// other.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

// `work(i)` returns piece i's result as bytes (at most a few kilobytes). A
// piece whose worker dies or throws gives nullopt.
std::vector<std::optional<std::string>> RunInWorkers(
    size_t count, int jobs, const std::function<std::string(size_t)>& work);

}  // namespace app
