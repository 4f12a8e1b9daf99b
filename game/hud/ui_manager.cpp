#include "game/hud/ui_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/app/engine.h"
#include "engine/app/run_part.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "game/common/level_scenes.h"
#include "game/common/saved_progress.h"
#include "game/course/distance_meter.h"
#include "game/hud/particle_control_script.h"
#include "game/menu/level_list.h"
#include "game/race/game_manager.h"
#include "game/runner/player_script.h"
#include "game/services/ad_manager1.h"
#include "game/sound/sound_manager.h"

namespace game {

engine::Ref<UIManager> UIManager::Instance;

namespace {
constexpr const char* kPopUpMessage = "You Will Lose Any Unsaved Progress!";
// The coin count's frames, each storing a coin, as the frame figures name them.
constexpr const char* kCountPart = "results count";

engine::Animator& AnimatorOf(const engine::Ref<engine::Node>& window) {
    return *window->GetComponent<engine::Animator>();
}
}  // namespace

void UIManager::Awake() {
    if (!Instance) Instance = engine::Ref<UIManager>(this);
}

void UIManager::Start() {
    engine::Store& store = engine().store();
    // LoadLevel() settles the gold from this value, so it must be read before the results add
    // coins.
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
    // A menu still closing from a resume less than 0.2 s ago opens again: a
    // paused race always shows the menu that resumes it.
    OpenWindow(pauseMenu);
}

void UIManager::StartGamePressed() {
    handUI->SetActive(false);
    // A level raced again from the level list shows its own number; otherwise the
    // level this race is (a stored value below the first race shows the first race's).
    const int level =
        Replay() ? scene().buildIndex() : progress::LevelProgression(engine().store());
    levelInfo->text = std::to_string(ShownLevel(level));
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
    OpenWindow(popUpMessageWindow);
    popUpText->text = kPopUpMessage;
}

void UIManager::ClosePopUp() {
    ClickSound();
    StartSequence(DisableWindow(popUpMessageWindow));
}

void UIManager::OpenWindow(const engine::Ref<engine::Node>& window) {
    ++openings_[window.get()];  // a close still under way leaves it on
    window->SetActive(true);
    AnimatorOf(window).SetTrigger("In");
}

engine::Sequence UIManager::DisableWindow(engine::Ref<engine::Node> window) {
    AnimatorOf(window).SetTrigger("Out");
    const int openings = openings_[window.get()];
    co_await engine::WaitSeconds{kWindowCloseWait};
    if (window && openings_[window.get()] == openings) window->SetActive(false);
}

void UIManager::GoToMainMenu() {
    ClickSound();
    leaving_ = true;  // a count under way stops: the coins counted so far stay stored
    RequestInterstitial();
    engine().RequestScene(kMenuScene);
}

void UIManager::LoadLevel() {
    ClickSound();
    leaving_ = true;  // the count ends here, so the reward is stored exactly once
    engine::Store& store = engine().store();
    // The total is rebuilt from the start value, not added to the stored one, so a half-finished
    // count and a second press give the same result. With 500 at the start, a reward of 150 and 40
    // coins counted, the store holds 540 and is set to 650. The 64-bit sum can't overflow before
    // Saturated() brings it back to an int.
    const int target = progress::Saturated(int64_t{goldAtStart} + goldEarned);
    if (progress::Gold(store) != target) store.SetInt(progress::kGold, target);
    // Drawn means the count was cut short, so the label and the log line are settled here.
    // ReportResults() moves on to Counted, so a second press does not write the line again.
    if (results_ == Results::Drawn) {
        coinInfo->text = std::to_string(target);
        ReportResults();
    }
    StartSequence(LoadLevelAsync());
    RequestInterstitial();
}

bool UIManager::Replay() const {
    return IsReplay(scene().buildIndex(), progress::LevelProgression(engine().store()),
                    static_cast<int>(engine().buildList.size()));
}

engine::Sequence UIManager::LoadLevelAsync() {
    const int stored = progress::LevelProgression(engine().store());
    // Past the last authored race the index names a level made from its number.
    int index = RaceSceneFor(stored, static_cast<int>(engine().buildList.size()));
    // A level raced again: retry races it once more, next goes back to the list.
    if (replay_) {
        index = resultsPlace_ == 1 ? kMenuScene : scene().buildIndex();
        if (index == kMenuScene) LevelList::openAtMenuStartOn = resultsLevel_;
    }
    const std::shared_ptr<engine::AsyncLoad> load = engine().LoadSceneAsync(index);
    // The frame keeps the load alive; the wait's condition only looks at it
    // (a wait's condition must own nothing, engine/time/sequence.h).
    const engine::AsyncLoad* op = load.get();
    co_await engine::WaitUntil{[op] { return op->isDone; }};
}

void UIManager::EnableEndWindowUI() {
    StartSequence(ShowEndGameDetails());
}

engine::Sequence UIManager::ShowEndGameDetails() {
    gameRunning->SetTrigger("End");
    co_await engine::WaitSeconds{kResultsWait};
    if (leaving_) co_return;
    coinCounter->SetActive(true);
    endGameWindow->SetActive(true);

    engine::Store& store = engine().store();
    const DistanceMeter& meter = *player->node().GetComponent<DistanceMeter>();
    // The race played: a stored value below the first race played the first
    // race, and a win goes on from there (never past the top of 32 bits).
    const int played = PlayedLevelProgression(progress::LevelProgression(store));
    replay_ = Replay();
    resultsLevel_ = ShownLevel(replay_ ? scene().buildIndex() : played);
    resultsPlace_ = meter.positionInRace;
    const bool won = meter.positionInRace == 1;
    if (won) {
        retryButton->SetActive(false);
        infoTextWindow->node().SetActive(false);
        // A win in a level raced again never skips the level the player is on.
        if (!replay_)
            store.SetInt(progress::kLevelProgression, played == INT_MAX ? played : played + 1);
    } else {
        nextButton->SetActive(false);
    }
    endPlayerPosition->text = meter.playerPos->text;
    goldEarned = DrawReward(engine().random, won);
    coinExplosionSettings->coinsCount = CoinsFlown(goldEarned);
    results_ = Results::Drawn;
    co_await engine::WaitSeconds{kBurstWait};
    if (leaving_) co_return;

    coinExplosion->node().SetActive(true);  // the coin flight starts
    co_await engine::WaitSeconds{kBurstWait};
    {
        const engine::RunPart counting(engine(), kCountPart);
        for (int i = 0; i < goldEarned; ++i) {
            if (leaving_) co_return;
            AddGold(1);
            co_await engine::WaitFrame{};
        }
    }
    if (leaving_) co_return;
    ReportResults();
    RequestInterstitial();
}

int UIManager::DrawReward(engine::Random& random, bool won) {
    return won ? random.Range(kWinRewardMin, kWinRewardEnd) : random.Range(kRewardMin, kRewardEnd);
}

void UIManager::AddGold(int amount) {
    engine::Store& store = engine().store();
    store.SetInt(progress::kGold, progress::Saturated(int64_t{progress::Gold(store)} + amount));
    coinInfo->text = std::to_string(progress::Gold(store));
}

void UIManager::ReportResults() {
    results_ = Results::Counted;
    engine().log.Info(fmt::format("results: level {} place {} reward {} gold {}", resultsLevel_,
                                  resultsPlace_, goldEarned, progress::Gold(engine().store())));
}

// When no AdManager1 is found, nothing is requested and the caller carries on.
void UIManager::RequestInterstitial() const {
    // The controller lives in the persistent scene once its first scene has run.
    if (auto* ads = engine().FindObjectOfType<AdManager1>()) ads->ShowAdmobInterstitial();
}

void UIManager::ClickSound() const {
    SoundManager::Instance->PlayButtonPressedSound();
}

}  // namespace game
