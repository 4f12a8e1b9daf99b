#include "game/hud/ui_manager.h"

#include <fmt/format.h>

#include <string>

#include "engine/app/engine.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "game/common/saved_progress.h"
#include "game/course/distance_meter.h"
#include "game/race/game_manager.h"
#include "game/runner/player_script.h"
#include "game/sound/sound_manager.h"

namespace game {

engine::Ref<UIManager> UIManager::Instance;

namespace {
constexpr const char* kPopUpMessage = "You Will Lose Any Unsaved Progress!";

engine::Animator& AnimatorOf(const engine::Ref<engine::Node>& window) {
    return *window->GetComponent<engine::Animator>();
}
}  // namespace

void UIManager::Awake() {
    if (!Instance) Instance = engine::Ref<UIManager>(this);
}

void UIManager::Start() {
    engine::Store& store = engine().store();
    goldAtStart = progress::Gold(store);
    coinInfo->text = std::to_string(goldAtStart);
    player = engine::Ref<PlayerScript>(scene().FindObjectOfType<PlayerScript>(true));
    player->joystick = joystick;
    // From now on the runner's place is written straight into the HUD.
    player->node().GetComponent<DistanceMeter>()->playerPos = playerPos;
    UImanagerAnimator = engine::Ref<engine::Animator>(node().GetComponent<engine::Animator>());
    UImanagerAnimator->SetTrigger("In");
    coinCounter->SetActive(true);
}

void UIManager::Update() {
    if (!engine().input.GetKeyDown(engine::Key::Escape)) return;
    GameManager& race = *GameManager::Instance;
    if (race.gameEnded || !race.gameStarted) return;
    if (race.gamePaused) {
        ResumeGame();
        return;
    }
    race.PauseGame();
    // A menu still closing from a resume is left to finish closing.
    if (!pauseMenu->activeSelf()) {
        pauseMenu->SetActive(true);
        AnimatorOf(pauseMenu).SetTrigger("In");
    }
}

void UIManager::StartGamePressed() {
    handUI->SetActive(false);
    const int level = progress::LevelProgression(engine().store());
    levelInfo->text = std::to_string(static_cast<long long>(level) - 1);
    gameRunning->SetTrigger("Start");
    UImanagerAnimator->SetTrigger("Out");
    gameStartButton->SetActive(false);
    coinCounter->SetActive(false);
    GameManager::Instance->StartGame();
}

void UIManager::ResumeGame() {
    ClickSound();
    ClosePauseMenu();
    if (popUpMessageWindow->activeSelf()) StartSequence(DisableWindow(popUpMessageWindow));
    GameManager::Instance->ResumeGame();
}

void UIManager::ClosePauseMenu() {
    ClickSound();
    StartSequence(DisableWindow(pauseMenu));
}

void UIManager::ShowPopUp() {
    ClickSound();
    popUpMessageWindow->SetActive(true);
    AnimatorOf(popUpMessageWindow).SetTrigger("In");
    popUpText->text = kPopUpMessage;
}

void UIManager::ClosePopUp() {
    ClickSound();
    StartSequence(DisableWindow(popUpMessageWindow));
}

engine::Sequence UIManager::DisableWindow(engine::Ref<engine::Node> window) {
    AnimatorOf(window).SetTrigger("Out");
    co_await engine::WaitSeconds{kWindowCloseWait};
    if (window) window->SetActive(false);
}

void UIManager::EnableEndWindowUI() {
    // The results window comes later; until then the race end is only logged.
    auto* meter = player ? player->node().GetComponent<DistanceMeter>() : nullptr;
    engine().log.Info(fmt::format("results: place {}", meter ? meter->positionInRace : 0));
}

void UIManager::ClickSound() const {
    SoundManager::Instance->PlayButtonPressedSound();
}

}  // namespace game
