#include "engine/core/type_registry.h"
#include "game/game_types.h"
#include "game/hud/ui_manager.h"
#include "game/race/game_manager.h"
#include "game/runner/player_script.h"
#include "game/sound/sound_manager.h"

namespace game {

void RegisterHudTypes(engine::TypeRegistry& r) {
    r.Register<UIManager>("UIManager")
        .field("endGameWindow", &UIManager::endGameWindow)
        .field("nextButton", &UIManager::nextButton)
        .field("retryButton", &UIManager::retryButton)
        .field("infoTextWindow", &UIManager::infoTextWindow)
        .field("player", &UIManager::player)
        .field("handUI", &UIManager::handUI, engine::kRequired)
        .field("gameStartButton", &UIManager::gameStartButton, engine::kRequired)
        .field("shopButton", &UIManager::shopButton)
        .field("joystick", &UIManager::joystick)
        .field("playerPos", &UIManager::playerPos, engine::kRequired)
        .field("endPlayerPosition", &UIManager::endPlayerPosition)
        .field("gameRunning", &UIManager::gameRunning, engine::kRequired)
        .field("pauseMenu", &UIManager::pauseMenu, engine::RequiredWith<engine::Animator>())
        .field("UImanagerAnimator", &UIManager::UImanagerAnimator)
        .field("popUpText", &UIManager::popUpText, engine::kRequired)
        .field("popUpMessageWindow", &UIManager::popUpMessageWindow,
               engine::RequiredWith<engine::Animator>())
        .field("levelInfo", &UIManager::levelInfo, engine::kRequired)
        .field("coinInfo", &UIManager::coinInfo, engine::kRequired)
        .field("coinCounter", &UIManager::coinCounter, engine::kRequired)
        .field("coinExplosion", &UIManager::coinExplosion)
        .field("goldAtStart", &UIManager::goldAtStart)
        .field("goldEarned", &UIManager::goldEarned)
        .op("StartGamePressed", &UIManager::StartGamePressed)
        .op("ResumeGame", &UIManager::ResumeGame)
        .op("ClosePauseMenu", &UIManager::ClosePauseMenu)
        .op("ShowPopUp", &UIManager::ShowPopUp)
        .op("ClosePopUp", &UIManager::ClosePopUp)
        .op("EnableEndWindowUI", &UIManager::EnableEndWindowUI)
        .needsOnNode<engine::Animator>()
        .needsInScene<PlayerScript>()
        .needsInScene<GameManager>()
        .needsInScene<SoundManager>();
}

}  // namespace game
