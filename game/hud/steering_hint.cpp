#include "game/hud/steering_hint.h"

#include <cmath>

#include "engine/app/engine.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "engine/ui/widget.h"
#include "game/race/game_manager.h"
#include "game/runner/player_script.h"

namespace game {

void SteeringHint::Start() {
    player = engine::Ref<PlayerScript>(scene().FindObjectOfType<PlayerScript>(true));
    if (engine().store().GetInt(kSeenKey, 0) == 1) node().SetActive(false);
}

void SteeringHint::Update() {
    // Once the race is over the results window takes the screen: a hint still
    // there would stand half under it. Unseen, it comes back the next race.
    const GameManager* race = GameManager::Instance.get();
    if (race && race->gameEnded) {
        node().SetActive(false);
        return;
    }
    const engine::FloatingJoystick* stick = player ? player->joystick.get() : nullptr;
    const float drag = stick ? stick->Horizontal() : 0.0f;
    const float keys = engine().input.GetAxis("Horizontal");
    if (std::abs(drag) <= kSteer && std::abs(keys) <= kSteer) return;
    engine().store().SetInt(kSeenKey, 1);
    node().SetActive(false);
}

}  // namespace game
