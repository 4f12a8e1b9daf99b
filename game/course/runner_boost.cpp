#include "game/course/runner_boost.h"

#include "engine/anim/animator.h"
#include "game/race/game_manager.h"
#include "game/runner/runner.h"

namespace game {

void Boost(Runner& runner, float speed, float jump, float playback) {
    runner.forwardMoveSpeed += speed;
    runner.jumpStrength += jump;
    // The model comes with the race manager; a bare runner has only its speeds.
    if (runner.playerAnimator) runner.playerAnimator->speed += playback;
}

bool RacePaused() {
    return GameManager::Instance && GameManager::Instance->gamePaused;
}

}  // namespace game
