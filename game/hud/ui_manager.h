#pragma once
// The race scene's interface controller: the pre-race panel and the start,
// the wiring of the joystick and the place label into the player's runner,
// the Escape pause and resume with the pause menu and its confirmation pop-up,
// the results (the place, the level advance after a win, the gold reward
// counted coin by coin into the saved progress) and the two ways out of the
// race: back to the menu, or on to the race the saved progress names.
#include <unordered_map>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/fx/particle_system.h"
#include "engine/time/sequence.h"
#include "engine/ui/widget.h"

namespace game {

class ParticleControlScript;
class PlayerScript;

class UIManager : public engine::Component {
  public:
    static constexpr float kWindowCloseWait = 0.2f;
    static constexpr float kResultsWait = 3.0f;  // the in-race panel's "End" plays out
    static constexpr float kBurstWait = 1.0f;    // before the burst, and before the count
    // Reward bounds, the upper one exclusive, and coins flown per gold.
    static constexpr int kWinRewardMin = 100, kWinRewardEnd = 200;
    static constexpr int kRewardMin = 10, kRewardEnd = 100;
    static constexpr int kGoldPerCoin = 3;
    static constexpr int kMenuScene = 0;

    engine::Ref<engine::Node> endGameWindow;
    engine::Ref<engine::Node> nextButton;
    engine::Ref<engine::Node> retryButton;
    engine::Ref<engine::Text> infoTextWindow;
    engine::Ref<PlayerScript> player;  // found at scene start
    static engine::Ref<UIManager> Instance;
    engine::Ref<engine::Node> handUI;  // hint shown before the start
    engine::Ref<engine::Node> gameStartButton;
    engine::Ref<engine::Node> shopButton;
    engine::Ref<engine::FloatingJoystick> joystick;  // handed to the player's runner
    engine::Ref<engine::Text> playerPos;             // handed to the player's DistanceMeter
    engine::Ref<engine::Text> endPlayerPosition;
    engine::Ref<engine::Animator> gameRunning;        // in-race panel: "Start", "End"
    engine::Ref<engine::Node> pauseMenu;              // carries an Animator with "In", "Out"
    engine::Ref<engine::Animator> UImanagerAnimator;  // the pre-race panel, on this node
    engine::Ref<engine::Text> popUpText;
    engine::Ref<engine::Node> popUpMessageWindow;  // carries an Animator with "In", "Out"
    engine::Ref<engine::Text> levelInfo;
    engine::Ref<engine::Text> coinInfo;
    engine::Ref<engine::Node> coinCounter;
    engine::Ref<engine::ParticleSystem> coinExplosion;
    engine::Ref<ParticleControlScript> coinExplosionSettings;  // on the coin burst's node
    int goldAtStart = 0;
    int goldEarned = 0;

    void Awake() override;
    void Start() override;
    void Update() override;  // Escape pauses and resumes

    void StartGamePressed();
    void ResumeGame();
    void ClosePauseMenu();
    void ShowPopUp();
    void ClosePopUp();
    engine::Sequence DisableWindow(engine::Ref<engine::Node> window);
    // Leaving the race: an ad request, then the menu scene.
    void GoToMainMenu();
    // The next-level and retry control: settles the gold, then the race
    // "LevelProgression" names, loaded in the background; an ad request.
    void LoadLevel();
    engine::Sequence LoadLevelAsync();

    // The results, started by the race manager at the end of the race.
    void EnableEndWindowUI();
    engine::Sequence ShowEndGameDetails();
    void AddGold(int amount);

    // The reward of a race: 100 to 199 after a win, else 10 to 99; a third of it flies as coins.
    static int DrawReward(engine::Random& random, bool won);
    static int CoinsFlown(int reward) { return reward / kGoldPerCoin; }

    // The results have drawn the reward and counted it into the saved progress.
    bool rewardCounted() const { return results_ == Results::Counted; }

  private:
    enum class Results { None, Drawn, Counted };

    void ClickSound() const;
    // Switches the window on and plays its "In"; a DisableWindow still
    // waiting on it then leaves it on.
    void OpenWindow(const engine::Ref<engine::Node>& window);
    // A paced interstitial request on the first network's controller.
    void RequestInterstitial() const;
    // The count is over (counted, or settled by LoadLevel): one line for the log.
    void ReportResults();
    // This race is of a level before the one the player is on (see IsReplay).
    bool Replay() const;

    Results results_ = Results::None;
    bool leaving_ = false;  // a scene change is under way: the results stop
    int resultsLevel_ = 0;  // the level number the race was shown as
    int resultsPlace_ = 0;
    bool replay_ = false;  // decided at the results, before a win could move the level on
    std::unordered_map<const engine::Node*, int> openings_;  // per window, for DisableWindow
};

}  // namespace game
