#include "game/runs/best_runs.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/app/engine.h"
#include "engine/store/store.h"

namespace game {

std::string BestRunPath(engine::Engine& engine, int level) {
    const std::string& save = engine.store().path();
    if (save.empty() || save == ":memory:") return "";
    const std::filesystem::path folder = std::filesystem::path(save).parent_path() / "runs";
    return (folder / fmt::format("level_{}.json", level)).string();
}

}  // namespace game
