#pragma once
// What a theme takes from the asset folder when a level is laid out: its
// kit of props (every .glb of the kit's folder, with the box each one fills)
// and its race music. Each kit is read once; the game's endless levels and
// the level tool share the same checks, so a broken kit never reaches a race.
#include <glm/glm.hpp>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game/levels/themes.h"

namespace game {

struct PropKind {
    std::string name;          // the file's name without ".glb"
    std::string file;          // its asset path, e.g. "props/harbour/crane.glb"
    glm::vec3 min{0}, max{0};  // the box it fills, in its own space (y up, its foot at 0)
};

struct PropKit {
    std::vector<PropKind> kinds;  // by file name
};

// The one texture every prop's faces take their colours from.
inline constexpr std::string_view kPropPalette = "props/palette.png";

class ThemeAssets {
  public:
    explicit ThemeAssets(std::string assetRoot) : root_(std::move(assetRoot)) {}

    // The theme's kit. Throws LevelError starting with `where` (the level's
    // theme line) when the folder is missing or holds no .glb, or naming the
    // .glb that cannot be read.
    const PropKit& Kit(const Theme& theme, const std::string& where);
    // The theme's own race music when its file is there, else the common loop.
    std::string Music(const Theme& theme) const;

  private:
    std::string root_;
    std::mutex mutex_;  // endless levels may be laid out on a loading thread
    std::map<std::string, PropKit, std::less<>> kits_;
};

}  // namespace game
