#include "engine/core/layers.h"

#include <array>

namespace engine {

namespace {
// The layers of the game's scenes. Unnamed slots can still be used by number.
constexpr std::array<std::string_view, 32> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "",      "Water",    "UI",      "",      "",
    "Ground",  "Wall",          "Player",         "Enemy", "Obstacle", "Trigger", "Model", "",
};
}  // namespace

int LayerFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (!kNames[i].empty() && kNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string_view LayerName(int layer) {
    if (layer < 0 || layer >= 32) return "";
    return kNames[static_cast<size_t>(layer)];
}

}  // namespace engine
