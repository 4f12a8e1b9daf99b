#include "game/common/level_scenes.h"

namespace game {

int RaceSceneFor(long long levelProgression, int buildCount) {
    const int races = buildCount - 1;
    if (races <= 0) return 0;  // a build list with no race: stay on the menu
    if (levelProgression < 1) return 1;
    return 1 + static_cast<int>((levelProgression - 1) % races);
}

}  // namespace game
