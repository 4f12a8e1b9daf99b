/*
 * Copies the race manager's lightAmount into the node's light once, so later changes to that value
 * do not reach the light.
 */
#include "game/race/light_settings.h"

#include "engine/fx/mesh_renderer.h"
#include "game/race/game_manager.h"

namespace game {

void LightSettings::Start() {
    // Instance is assigned in GameManager::Awake, which has to run before this.
    node().GetComponent<engine::Light>()->intensity = GameManager::Instance->lightAmount;
}

}  // namespace game
