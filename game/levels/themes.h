#pragma once
// The places a level can be in (its `theme` line): for each, the kit of
// props scattered beside and below the course, the far land on the horizon,
// the ground or water under the course and the race music. One table, so a
// new place is one row here and a kit folder.
#include <span>
#include <string>
#include <string_view>

#include "game/levels/level_description.h"

namespace game {

// The outline of the far land (game/levels/backdrop_outline.h draws it).
enum class LandShape {
    Harbour,   // warehouses and dock cranes in front of low hills
    Skyline,   // towers of a city
    Mesas,     // flat-topped buttes
    Forest,    // a forest edge in front of rolling hills
    IceShelf,  // a flat shelf of ice under jagged peaks
    Stacks,    // works and smoke stacks
    Domes,     // roofs, domes and spires of an old town
};

struct Theme {
    std::string_view name;     // as the level line gives it
    std::string_view kit;      // the props' folder under the assets: every .glb in it
    std::string_view surface;  // the texture of the ground or water under the course
    double surfaceTile;        // world units one repeat of that texture covers
    Rgb surfaceGlow;           // the surface's own light (black: none)
    LandShape land;
    Rgb landTone;            // the far land's colour before the haze of the horizon
    std::string_view music;  // the race music; today's common loop while it is not there
};

// Race music for a theme whose own is not made yet.
inline constexpr std::string_view kCommonRaceMusic = "sounds/race_music.ogg";

std::span<const Theme> Themes();
// The theme of that name, or null.
const Theme* FindTheme(std::string_view name);
// "harbour, rooftops, ...": for error messages.
std::string ThemeNames();

}  // namespace game
