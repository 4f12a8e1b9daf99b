/*
 * Builds the paths of best runs from the save's path as text, without touching the disk; an empty
 * folder makes the level's path empty too.
 */
#include "game/runs/best_runs.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/app/engine.h"
#include "engine/store/store.h"

namespace game {

std::string BestRunFolder(const std::string& save) {
    if (save.empty() || save == ":memory:") return "";
    const std::filesystem::path file(save);
    const std::string name = file.filename().string();
    // "saves/progress.db" gives "saves/runs", while "saves/slot2.db" gives "saves/slot2.db.runs".
    return (file.parent_path() / (name == "progress.db" ? std::string("runs") : name + ".runs"))
        .string();
}

std::string BestRunPath(engine::Engine& engine, int level) {
    const std::string folder = BestRunFolder(engine.store().path());
    if (folder.empty()) return "";
    return (std::filesystem::path(folder) / fmt::format("level_{}.json", level)).string();
}

}  // namespace game
