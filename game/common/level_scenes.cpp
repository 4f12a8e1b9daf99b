/*
 * Clamps stored progress into a usable scene index, whatever number the record holds.
 */
#include "game/common/level_scenes.h"

#include <algorithm>
#include <limits>

namespace game {

int RaceSceneFor(long long levelProgression, int buildCount) {
    if (buildCount <= 1) return 0;  // a build list with no race: stay on the menu
    if (levelProgression < 1) return 1;
    constexpr long long kLast = std::numeric_limits<int>::max();
    return static_cast<int>(levelProgression < kLast ? levelProgression : kLast);
}

int PlayedLevelProgression(int levelProgression) {
    return std::max(levelProgression, 1);
}

int ShownLevel(int levelProgression) {
    return PlayedLevelProgression(levelProgression) - 1;
}

// With progress 5, scenes 1 to 4 are replays and 5 is not. With no race in the build list
// RaceSceneFor gives 0, so nothing is a replay.
bool IsReplay(int buildIndex, long long levelProgression, int buildCount) {
    return buildIndex >= 1 && buildIndex < RaceSceneFor(levelProgression, buildCount);
}

}  // namespace game
