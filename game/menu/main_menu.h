#pragma once
// The menu scene's controller. At start it makes sure the saved progress has
// its first-launch record, shows the gold and the chosen character and marks
// every character of the roster locked or unlocked, one per frame. Then it
// serves the menu's controls: play, the main window and the character
// selection window, browsing and unlocking characters with gold, the unlock
// confirmation dialog and its two pop-ups, reset, the privacy page and quit.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/sequence.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class ChangeAnimator;

class MainMenu : public engine::Component {
  public:
    // The character numbers: the index of every model list and the value
    // stored under "ChoosenCharacter".
    enum class ModelIDs : int32_t {
        amazon = 0,
        baseball = 1,
        bioHazzard = 2,
        boxer = 3,
        clown = 4,
        flatyBoss = 5,
        footballer = 6,
        goalkeeper = 7,
        hero = 8,
        hockey = 9,
        karate = 10,
        repairer = 11,
        roller = 12,
        skater = 13,
        skier = 14,
        tennis = 15,
        volley = 16,
    };

    static constexpr float kWindowCloseWait = 0.2f;
    static constexpr float kPopUpShowTime = 2.0f;  // an unlock attempt's pop-up closes itself

    static engine::Ref<MainMenu> Instance;

    engine::Ref<engine::Node> spawnLocation;  // its first child is the model on display
    std::vector<engine::Ref<engine::Node>> modelsToSpawn;    // one template per character
    engine::Ref<engine::Animator> CharacterSelectionWindow;  // "MoveIn", "MoveOut"
    engine::Ref<engine::Animator> mainMenuWindow;            // "MoveIn", "MoveOut"
    int32_t tempInt = 0;
    bool loadingDone = false;  // the chosen model is on display
    engine::Ref<engine::Node> unlockButton;
    ModelIDs currentlySelectedModel = ModelIDs::amazon;     // browsed last
    std::vector<engine::Ref<ChangeAnimator>> allModels;     // named by their unlock keys
    engine::Ref<engine::Animator> acknowledgementAnimator;  // the unlock dialog's
    engine::Ref<engine::Node> acknowledgementWindow;        // the unlock dialog
    engine::Ref<engine::Node> popUpMessage;                 // gold short
    engine::Ref<engine::Text> popUpMessageText;
    engine::Ref<engine::Node> popUpMessage2;  // unlocked
    engine::Ref<engine::Text> popUpMessage2Text;
    engine::Ref<engine::Text> coinInfo;
    engine::Ref<engine::Text> unlockInfo;  // the dialog's question
    // Beyond the record's own controls, so the menu says what it will do:
    engine::Ref<engine::Text> unlockDetails;       // the price, the gold, and whether it is enough
    engine::Ref<engine::Text> playLevelInfo;       // the level PLAY starts
    engine::Ref<engine::Node> resetDialog;         // asks before the levels are reset
    engine::Ref<engine::Node> levelsResetMessage;  // says they were

    void Awake() override;
    void Start() override;

    // Gold label and unlock button at once, then one presenter marked per frame.
    engine::Sequence InitializeUI();

    // Controls.
    void EnableCharacterSelectionWindow();
    void GoBackToMainMenu();
    void LoadLevel();
    void ResertLevelProgression();
    void QuitGame();
    void PP();  // the privacy-policy page
    void ToggleAcknowledgement();
    void PopUpClose();
    void AskToResetLevels();    // RESET LEVELS: the question first
    void ConfirmResetLevels();  // its YES: ResertLevelProgression, then the message
    void CancelResetLevels();
    void CloseLevelsResetMessage();
    void Unlock();
    // Every character button: show the character, choose it when unlocked.
    void Browse(ModelIDs character);

    void RemoveGold(int amount);
    void AddGold(int amount);

    // "Out", then switched off after the wait.
    engine::Sequence DisableWindow(engine::Ref<engine::Node> window);
    engine::Sequence DisableWindow(engine::Ref<engine::Node> window, float delay);

  private:
    void ClickSound() const;
    engine::Node* DisplayedModel() const;
    void ShowModel(int character);
    void ShowChosenModel();
    void ShowGold();
    void ShowPlayLevel();
    void Open(const engine::Ref<engine::Node>& window);

    int displayedCharacter_ = -1;  // the character whose model is on the stage
};

}  // namespace game
