/*
 * Describes the HUD components to the type registry. Under a string name, each type lists fields
 * by member pointer, and where it has them, operations that can be called by name and the
 * components it relies on, on its own node or in the scene. The strings stand apart from the C++
 * names: renaming a member leaves its entry's text alone, and whatever refers to an entry by that
 * text depends on it staying the same. Private members, such as the labels found in Awake, are not
 * listed.
 */
#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"
#include "engine/ui/widget_fields.h"
#include "game/game_types.h"
#include "game/hud/coin_tick.h"
#include "game/hud/particle_control_script.h"
#include "game/hud/race_timer.h"
#include "game/hud/results_times.h"
#include "game/hud/standings_board.h"
#include "game/hud/steering_hint.h"
#include "game/hud/ui_manager.h"
#include "game/hud/ui_particle_system.h"
#include "game/race/game_manager.h"
#include "game/runner/player_script.h"
#include "game/sound/sound_manager.h"

namespace game {

void RegisterHudTypes(engine::TypeRegistry& r) {
    // Two windows, pauseMenu and popUpMessageWindow, are required together with an Animator,
    // unlike the plainly required ones. goldEarned is a field here but also a running value:
    // ResultsTimes compares it every frame after the finish to refresh the reward label.
    r.Register<UIManager>("UIManager")
        .field("endGameWindow", &UIManager::endGameWindow, engine::kRequired)
        .field("nextButton", &UIManager::nextButton, engine::kRequired)
        .field("retryButton", &UIManager::retryButton, engine::kRequired)
        .field("infoTextWindow", &UIManager::infoTextWindow, engine::kRequired)
        .field("player", &UIManager::player)
        .field("handUI", &UIManager::handUI, engine::kRequired)
        .field("gameStartButton", &UIManager::gameStartButton, engine::kRequired)
        .field("shopButton", &UIManager::shopButton)
        .field("joystick", &UIManager::joystick)
        .field("playerPos", &UIManager::playerPos, engine::kRequired)
        .field("endPlayerPosition", &UIManager::endPlayerPosition, engine::kRequired)
        .field("gameRunning", &UIManager::gameRunning, engine::kRequired)
        .field("pauseMenu", &UIManager::pauseMenu, engine::RequiredWith<engine::Animator>())
        .field("UImanagerAnimator", &UIManager::UImanagerAnimator)
        .field("popUpText", &UIManager::popUpText, engine::kRequired)
        .field("popUpMessageWindow", &UIManager::popUpMessageWindow,
               engine::RequiredWith<engine::Animator>())
        .field("levelInfo", &UIManager::levelInfo, engine::kRequired)
        .field("coinInfo", &UIManager::coinInfo, engine::kRequired)
        .field("coinCounter", &UIManager::coinCounter, engine::kRequired)
        .field("coinExplosion", &UIManager::coinExplosion, engine::kRequired)
        .field("coinExplosionSettings", &UIManager::coinExplosionSettings, engine::kRequired)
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
        .op("AddGold", [](UIManager& u) { u.AddGold(1); })
        .needsOnNode<engine::Animator>()
        .needsInScene<PlayerScript>()
        .needsInScene<GameManager>()
        .needsInScene<SoundManager>();

    // coinsCount and timer are working state as well as fields: the count is set before the burst
    // is switched on, and the timer is 0 at rest. pTime is the duration for a coin's whole start
    // distance, so a larger value means a slower flight.
    r.Register<ParticleControlScript>("ParticleControlScript")
        .field("coinsCount", &ParticleControlScript::coinsCount)
        .field("timer", &ParticleControlScript::timer)
        .field("pTime", &ParticleControlScript::pTime)
        .field("reachPos", &ParticleControlScript::reachPos, engine::kRequired)
        .needsOnNode<engine::ParticleSystem>();

    // Both needs match what Awake looks up on the node. Without the label, Update would only keep
    // resetting itself; without the source, it would follow the number in silence.
    r.Register<CoinTick>("CoinTick")
        .field("minInterval", &CoinTick::minInterval)
        .needsOnNode<engine::Text>()
        .needsOnNode<engine::AudioSource>();

    // There are no fields because Awake takes the label from the same node. The race manager is
    // not listed as a need, since the clock shows zero without one.
    r.Register<RaceTimer>("RaceTimer").needsOnNode<engine::Text>();

    r.Register<SteeringHint>("SteeringHint")
        .field("player", &SteeringHint::player)
        .needsInScene<PlayerScript>();

    // Only medalBadge is optional: Record tests it before use, and the medal is still named in
    // medalText. The race manager, the UIManager and the medal times are looked up at run time and
    // checked for null, so no scene needs are listed.
    r.Register<ResultsTimes>("ResultsTimes")
        .field("timeText", &ResultsTimes::timeText, engine::kRequired)
        .field("bestText", &ResultsTimes::bestText, engine::kRequired)
        .field("rewardText", &ResultsTimes::rewardText, engine::kRequired)
        .field("medalText", &ResultsTimes::medalText, engine::kRequired)
        .field("medalBadge", &ResultsTimes::medalBadge);

    r.Register<StandingsBoard>("StandingsBoard")
        .field("rowHeight", &StandingsBoard::rowHeight)
        .field("playerPlace", &StandingsBoard::playerPlace)
        .field("playerRowColor", &StandingsBoard::playerRowColor)
        .field("rowSpeed", &StandingsBoard::rowSpeed);

    // Without an emitter on its node it switches itself off, so it needs none.
    engine::WidgetFields(r.Register<UIParticleSystem>("UIParticleSystem"))
        .field("particleTexture", &UIParticleSystem::particleTexture)
        .field("particleSprite", &UIParticleSystem::particleSprite);
}

}  // namespace game
