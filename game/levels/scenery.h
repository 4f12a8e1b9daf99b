#pragma once
// The place around a course, laid out by the level conversion from the
// level's theme: props of the theme's kit scattered beside the course along
// its whole length, standing on the ground or water below it, and the far
// land on the horizon. Drawn from the level's own seed, so a level always
// looks the same.
//
// The props keep out of a corridor around everything solid of the course
// (platforms, rails, walls, whatever the conversion makes), which holds every
// place a runner can reach, fall through or fly across and every place the
// follow camera, behind and above the runner, looks through at it: so no prop
// stands on a platform, in a runner's reach or between the camera and the
// runner.
#include <cstdint>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/levels/theme_assets.h"
#include "game/levels/themes.h"

namespace game {

struct SolidBox {
    glm::dvec3 min{0}, max{0};
};

// How far the props keep from the course's solids: sideways (the camera
// follows the runner's x; a runner drifts past an edge as it falls), above
// (the camera rides 3.6 above the runner and lags behind on drops), and
// along the course (the camera trails 6.5 behind, more as it lags; gaps
// are flown). Below the course nothing stands at all: fallen runners drop
// through there.
constexpr double kPropClearSide = 8, kPropClearAbove = 12, kPropClearAlong = 14;

// The boxes of the nodes of a scene's course (every node with a position and
// a scale: unit boxes scaled about their centre, as the course prefabs are).
std::vector<SolidBox> CourseSolids(const nlohmann::json& courseNodes);

// The props, as a "Scenery" node whose children each name their .glb.
// `groundTop` is the height of the ground or water they stand on.
nlohmann::json ScatterProps(const PropKit& kit, const std::vector<SolidBox>& course,
                            double groundTop, uint64_t seed);

// The far land: a node with the Backdrop component, coloured from the
// theme's tone hazed towards the level's horizon.
nlohmann::json BackdropNode(const Theme& theme, const LevelLook& look, uint64_t seed);

}  // namespace game
