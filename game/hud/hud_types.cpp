#include "engine/core/type_registry.h"
#include "game/game_types.h"
#include "game/hud/ui_manager.h"
#include "game/runner/player_script.h"

namespace game {

void RegisterHudTypes(engine::TypeRegistry& r) {
    r.Register<UIManager>("UIManager")
        .field("endGameWindow", &UIManager::endGameWindow)
        .field("nextButton", &UIManager::nextButton)
        .field("retryButton", &UIManager::retryButton)
        .field("infoTextWindow", &UIManager::infoTextWindow)
        .field("player", &UIManager::player)
        .field("handUI", &UIManager::handUI)
        .field("gameStartButton", &UIManager::gameStartButton)
        .field("shopButton", &UIManager::shopButton)
        .field("joystick", &UIManager::joystick)
        .field("playerPos", &UIManager::playerPos)
        .field("endPlayerPosition", &UIManager::endPlayerPosition)
        .field("gameRunning", &UIManager::gameRunning)
        .field("pauseMenu", &UIManager::pauseMenu)
        .field("UImanagerAnimator", &UIManager::UImanagerAnimator)
        .field("popUpText", &UIManager::popUpText)
        .field("popUpMessageWindow", &UIManager::popUpMessageWindow)
        .field("levelInfo", &UIManager::levelInfo)
        .field("coinInfo", &UIManager::coinInfo)
        .field("coinCounter", &UIManager::coinCounter)
        .field("coinExplosion", &UIManager::coinExplosion)
        .field("goldAtStart", &UIManager::goldAtStart)
        .field("goldEarned", &UIManager::goldEarned)
        .op("StartGamePressed", &UIManager::StartGamePressed)
        .op("ResumeGame", &UIManager::ResumeGame)
        .op("ClosePauseMenu", &UIManager::ClosePauseMenu)
        .op("ShowPopUp", &UIManager::ShowPopUp)
        .op("ClosePopUp", &UIManager::ClosePopUp)
        .op("EnableEndWindowUI", &UIManager::EnableEndWindowUI);
}

}  // namespace game
