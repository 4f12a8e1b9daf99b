// Writes the race scenes from the level descriptions: every
// assets/levels/NAME.level becomes assets/scenes/NAME.json, and the build list
// (assets/build.json) becomes the menu followed by the levels in file-name
// order. Run it after changing a description and commit what it writes:
//
//   build/release/level_scenes [--assets DIR]           write the files
//   build/release/level_scenes --check [--assets DIR]   exit 1 if any is stale
//
// The game builds its endless levels with the same code at run time.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/scene_numbers.h"
#include "game/levels/level_description.h"
#include "game/levels/race_scene.h"
#include "game/levels/scene_text.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The game refuses a scene number beyond its range (a course that long loses
// its metres in floats); the tool refuses to write such a scene instead.
void CheckNumbers(const nlohmann::json& j, const std::string& at, const std::string& level) {
    if (j.is_number()) {
        const double v = j.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > engine::kMaxSceneMagnitude)
            throw std::runtime_error(fmt::format(
                "{}: the scene's {} would be {}, beyond the {} either way the game takes; the "
                "course is too long",
                level, at, v, engine::kMaxSceneMagnitude));
        return;
    }
    if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i)
            CheckNumbers(j[i], fmt::format("{}/{}", at, i), level);
    else if (j.is_object())
        for (auto& [k, v] : j.items()) CheckNumbers(v, at + "/" + k, level);
}

struct Output {
    fs::path file;
    std::string text;
};

std::vector<Output> Outputs(const fs::path& assets) {
    std::vector<fs::path> descriptions;
    for (const auto& entry : fs::directory_iterator(assets / "levels"))
        if (entry.path().extension() == ".level") descriptions.push_back(entry.path());
    std::sort(descriptions.begin(), descriptions.end());

    std::vector<Output> out;
    game::ThemeAssets themes(assets.string());
    nlohmann::json build = {{"scenes", nlohmann::json::array({"scenes/menu.json"})}};
    for (const fs::path& d : descriptions) {
        const std::string name = d.stem().string();
        const std::string file = "levels/" + d.filename().string();
        game::LevelDescription level = game::ParseLevelDescription(Read(d), file);
        // Every race the game ships is in a place.
        if (level.theme.empty())
            throw game::LevelError(fmt::format("{}: the level names no theme (theme NAME: {})",
                                               file, game::ThemeNames()));
        const nlohmann::json scene = game::BuildRaceScene(level, themes);
        CheckNumbers(scene, "", file);
        out.push_back({assets / "scenes" / (name + ".json"), game::SceneText(scene)});
        build["scenes"].push_back("scenes/" + name + ".json");
    }
    out.push_back({assets / "build.json", game::SceneText(build)});
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path assets = fs::path(__FILE__).parent_path().parent_path() / "assets";
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--check") {
            check = true;
        } else if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else {
            std::fprintf(stderr, "usage: level_scenes [--check] [--assets DIR]\n");
            return 2;
        }
    }
    std::vector<Output> outputs;
    try {
        outputs = Outputs(assets);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "level_scenes: %s\n", e.what());
        return 1;
    }
    int stale = 0;
    for (const Output& o : outputs) {
        std::error_code ec;
        const bool same = fs::exists(o.file, ec) && Read(o.file) == o.text;
        if (same) continue;
        if (check) {
            std::fprintf(stderr,
                         "level_scenes: %s is not what its description makes; run level_scenes\n",
                         o.file.string().c_str());
            ++stale;
            continue;
        }
        std::ofstream(o.file, std::ios::binary) << o.text;
        std::printf("wrote %s\n", o.file.string().c_str());
    }
    if (check && !stale) std::printf("level_scenes: %zu files up to date\n", outputs.size());
    return stale ? 1 : 0;
}
