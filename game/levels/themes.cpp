/*
 * Keeps the places in one constant table and answers from it: all the rows, the row of a given
 * name, or the names joined for a message. The table lasts as long as the program, so the spans,
 * pointers and text views handed out stay valid.
 */
#include "game/levels/themes.h"

namespace game {

namespace {

// Fields are given by position, so each row must follow the order of Theme's members.
constexpr Theme kThemes[] = {
    {"harbour",
     "props/harbour",
     "textures/surface_harbour.png",
     12,
     {0, 0, 0},
     LandShape::Harbour,
     {0.3, 0.34, 0.42},
     "sounds/race_music_harbour.ogg"},
    {"rooftops",
     "props/rooftops",
     "textures/surface_rooftops.png",
     40,
     {0, 0, 0},
     LandShape::Skyline,
     {0.34, 0.36, 0.45},
     "sounds/race_music_rooftops.ogg"},
    {"canyon",
     "props/canyon",
     "textures/surface_canyon.png",
     16,
     {0, 0, 0},
     LandShape::Mesas,
     {0.62, 0.33, 0.22},
     "sounds/race_music_canyon.ogg"},
    {"forest",
     "props/forest",
     "textures/surface_forest.png",
     14,
     {0, 0, 0},
     LandShape::Forest,
     {0.14, 0.3, 0.18},
     "sounds/race_music_forest.ogg"},
    {"ice",
     "props/ice",
     "textures/surface_ice.png",
     18,
     {0, 0, 0},
     LandShape::IceShelf,
     {0.72, 0.82, 0.92},
     "sounds/race_music_ice.ogg"},
    {"foundry",
     "props/foundry",
     "textures/surface_foundry.png",
     14,
     {0.5, 0.18, 0.02},
     LandShape::Stacks,
     {0.2, 0.17, 0.17},
     "sounds/race_music_foundry.ogg"},
    {"market",
     "props/market",
     "textures/surface_market.png",
     10,
     {0, 0, 0},
     LandShape::Domes,
     {0.16, 0.1, 0.24},
     "sounds/race_music_market.ogg"},
};

}  // namespace

std::span<const Theme> Themes() {
    return kThemes;
}

// The match is exact, capitals included: "Ice" finds nothing. Were a name given twice, the first
// row would win.
const Theme* FindTheme(std::string_view name) {
    for (const Theme& t : kThemes)
        if (t.name == name) return &t;
    return nullptr;
}

std::string ThemeNames() {
    std::string out;
    // The separator is left out while the text is still empty, so none leads the list.
    for (const Theme& t : kThemes) out += (out.empty() ? "" : ", ") + std::string(t.name);
    return out;
}

}  // namespace game
