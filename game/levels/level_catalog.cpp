/*
 * Finds the description of a race from its build index, and hooks the generated races into the
 * engine's scene loading. Both paths split at the end of the build list: indexes inside it belong
 * to authored levels, read from their text, and later ones go to EndlessLevel.
 */
#include "game/levels/level_catalog.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"
#include "game/levels/endless_level.h"
#include "game/levels/race_scene.h"

namespace game {

LevelDescription LevelAt(const engine::Engine& engine, int buildIndex) {
    const int count = static_cast<int>(engine.buildList.size());
    // Index 0 is no race, so level numbers run one behind: with 6 entries, index 5 is authored
    // level 4 and index 6 becomes EndlessLevel(5, 5), the easiest.
    if (buildIndex >= count) return EndlessLevel(buildIndex - 1, count - 1);
    if (buildIndex < 1) throw LevelError(fmt::format("build index {} is not a race", buildIndex));
    const std::filesystem::path scene = engine.buildList[static_cast<size_t>(buildIndex)];
    const std::string file = "levels/" + scene.stem().string() + ".level";
    std::ifstream in(std::filesystem::path(engine.assetRoot) / file, std::ios::binary);
    if (!in) throw LevelError(fmt::format("{}: cannot open it", file));
    std::ostringstream text;
    text << in.rdbuf();
    return ParseLevelDescription(text.str(), file);
}

void InstallEndlessLevels(engine::Engine& engine) {
    const int authored = static_cast<int>(engine.buildList.size()) - 1;  // levels 0 .. authored - 1
    if (authored < 1) return;
    // Held by the lambda below, so one set of assets serves all its loads.
    auto assets = std::make_shared<ThemeAssets>(engine.assetRoot);
    engine.sceneSource = [authored, assets](int buildIndex, nlohmann::json& doc,
                                            std::string& name) {
        const int number = buildIndex - 1;
        // False declines an authored level, before name or doc is touched.
        if (number < authored) return false;
        name = fmt::format("endless level {}", number);
        // A kit that cannot be read fails the scene's load, as a broken scene file does.
        try {
            doc = BuildRaceScene(EndlessLevel(number, authored), *assets);
        } catch (const LevelError& e) {
            throw engine::SceneError(name, "", e.what());
        }
        return true;
    };
}

}  // namespace game
