#include "engine/core/type_registry.h"
#include "engine/ui/widget_fields.h"
#include "game/game_types.h"
#include "game/hud/particle_control_script.h"
#include "game/hud/ui_manager.h"
#include "game/hud/ui_particle_system.h"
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
        .field("coinExplosionSettings", &UIManager::coinExplosionSettings)
        .field("goldAtStart", &UIManager::goldAtStart)
        .field("goldEarned", &UIManager::goldEarned)
        .op("StartGamePressed", &UIManager::StartGamePressed)
        .op("ResumeGame", &UIManager::ResumeGame)
        .op("ClosePauseMenu", &UIManager::ClosePauseMenu)
        .op("ShowPopUp", &UIManager::ShowPopUp)
        .op("ClosePopUp", &UIManager::ClosePopUp)
        .op("GoToMainMenu", &UIManager::GoToMainMenu)
        .op("LoadLevel", &UIManager::LoadLevel)
        .op("LoadLevelAsync", &UIManager::LoadLevelAsync)
        .op("EnableEndWindowUI", &UIManager::EnableEndWindowUI)
        .op("ShowEndGameDetails", &UIManager::ShowEndGameDetails)
        // A bound call adds one coin, as each step of the count does.
        .op("AddGold", [](UIManager& u) { u.AddGold(1); });

    r.Register<ParticleControlScript>("ParticleControlScript")
        .field("coinsCount", &ParticleControlScript::coinsCount)
        .field("timer", &ParticleControlScript::timer)
        .field("pTime", &ParticleControlScript::pTime)
        .field("reachPos", &ParticleControlScript::reachPos);

    engine::WidgetFields(r.Register<UIParticleSystem>("UIParticleSystem"))
        .field("particleTexture", &UIParticleSystem::particleTexture)
        .field("particleSprite", &UIParticleSystem::particleSprite);
}

}  // namespace game
