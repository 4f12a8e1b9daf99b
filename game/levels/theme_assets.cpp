/*
 * Loads the props of a theme's kit folder, each with its path and bounds, and picks the music for
 * a theme. Kit reads a kit from disk through ReadKit the first time a theme is asked for and
 * answers from kits_ afterwards, while Music looks for the file at each call.
 */
#include "game/levels/theme_assets.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/assets_on_request.h"
#include "engine/assets/gltf_model.h"
#include "engine/assets/model_shape.h"

namespace game {

namespace fs = std::filesystem;

namespace {

PropKit ReadKit(const std::string& root, const Theme& theme, const std::string& where) {
    const std::string kit(theme.kit);
    const fs::path folder = fs::path(root) / kit;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw LevelError(
            fmt::format("{}: theme {}: its kit {} is not there", where, theme.name, kit));
    std::vector<std::string> names;
    // An error opening the folder gives an empty walk, so it ends in the throw below for a kit
    // without props.
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".glb") names.push_back(e.path().stem().string());
    // Directory order is unspecified and KindDeck deals by index, so without the sort one seed
    // could give different scenes on different machines.
    std::sort(names.begin(), names.end());
    if (names.empty())
        throw LevelError(
            fmt::format("{}: theme {}: its kit {} holds no .glb prop", where, theme.name, kit));
    PropKit out;
    for (const std::string& name : names) {
        PropKind k{name, kit + "/" + name + ".glb"};
        std::string error;
        const auto model =
            engine::LoadGltfModel(root + "/" + k.file, error, engine::GltfRead::WithoutGeometry);
        if (!model) throw LevelError(fmt::format("{}: {}", k.file, error));
        if (!engine::ModelBounds(*model, k.min, k.max))
            throw LevelError(fmt::format("{}: it holds no mesh", k.file));
        out.kinds.push_back(std::move(k));
    }
    return out;
}

}  // namespace

const PropKit& ThemeAssets::Kit(const Theme& theme, const std::string& where) {
    // Held through the read as well, so two threads asking for the same theme do not both load its
    // kit.
    std::lock_guard lock(mutex_);
    if (auto it = kits_.find(theme.name); it != kits_.end()) return it->second;
    PropKit kit = ReadKit(root_, theme, where);  // a failure is not kept: it throws again
    return kits_.emplace(std::string(theme.name), std::move(kit)).first->second;
}

std::string ThemeAssets::Music(const Theme& theme) const {
    std::error_code ec;
    const std::string own(theme.music);
    const fs::path file = fs::path(root_) / own;
    // In a browser a place's music may lie beside the page, fetched when played.
    return fs::is_regular_file(file, ec) || engine::OnRequest(file.string())
               ? own
               : std::string(kCommonRaceMusic);
}

}  // namespace game
