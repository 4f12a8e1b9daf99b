/*
 * Drives the menu from the saved progress: gold, the chosen character, each character's lock and
 * the level reached are read from the store when needed, and changes are written straight back.
 * One character's model stands on the stage at a time, and whatever shows another removes the
 * present one first. Browsing sets the character that the unlock dialog and the purchase then act
 * on, so it comes before both. Windows open by a trigger and are switched off by a sequence after
 * their closing animation.
 */
#include "game/menu/main_menu.h"

#include <fmt/format.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/app/app_services.h"
#include "engine/app/engine.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "engine/ui/widget.h"
#include "game/common/anim_params.h"
#include "game/common/characters.h"
#include "game/common/level_scenes.h"
#include "game/common/saved_progress.h"
#include "game/menu/change_animator.h"
#include "game/menu/roster.h"
#include "game/sound/sound_manager.h"

namespace game {

engine::Ref<MainMenu> MainMenu::Instance;

namespace {
constexpr const char* kPrivacyPolicySetting = "privacyPolicyURL";

// The window must be set and carry an Animator; neither is checked here.
engine::Animator& AnimatorOf(const engine::Ref<engine::Node>& window) {
    return *window->GetComponent<engine::Animator>();
}
}  // namespace

void MainMenu::Awake() {
    // The first menu keeps the place; a later one takes it only if it is empty.
    if (!Instance) Instance = engine::Ref<MainMenu>(this);
}

void MainMenu::Start() {
    if (auto* sound = SoundManager::Instance.get()) sound->PlayBGMusicOne();
    // Its first step reads the gold and the first character's flag before the
    // first-launch record exists.
    StartSequence(InitializeUI());
    progress::WriteFirstLaunchDefaults(engine().store());
    // Clears whatever model the scene itself holds at the spawn point, before the chosen one is
    // added.
    if (engine::Node* placeholder = DisplayedModel()) scene().Destroy(placeholder);
    ShowChosenModel();
    ShowPlayLevel();
    // Set while InitializeUI may still be marking characters over the coming frames.
    loadingDone = true;
}

engine::Sequence MainMenu::InitializeUI() {
    ShowGold();
    unlockButton->SetActive(false);
    for (size_t i = 0; i < allModels.size(); ++i) {
        // No wait before the first presenter, so it is marked in the first step; the others follow
        // a frame apart.
        if (i > 0) co_await engine::WaitFrame{};
        ChangeAnimator* presenter = allModels[i].get();
        if (!presenter) continue;
        // The node's name is the store key here, while Browse and Unlock use CharacterKey. The two
        // must agree, or a bought character would show as locked.
        if (engine().store().GetString(presenter->node().name) == progress::kUnlocked)
            presenter->AlreadyUnlocked();
        else
            presenter->LockThisCharacter();
    }
}

void MainMenu::EnableCharacterSelectionWindow() {
    ClickSound();
    mainMenuWindow->SetTrigger(anim::kMoveOut);
    CharacterSelectionWindow->SetTrigger(anim::kMoveIn);
    // A fresh copy replaces even the same character, so its selected animation plays again.
    if (engine::Node* shown = DisplayedModel()) scene().Destroy(shown);
    ShowChosenModel();
}

void MainMenu::GoBackToMainMenu() {
    ClickSound();
    mainMenuWindow->SetTrigger(anim::kMoveIn);
    CharacterSelectionWindow->SetTrigger(anim::kMoveOut);
    // A locked character tried on leaves the stage: it shows the one that races.
    const int chosen =
        progress::ChoosenModelIndex(engine().store(), static_cast<int>(modelsToSpawn.size()));
    // Nothing to swap when the racing character is already on the stage.
    if (displayedCharacter_ == chosen) return;
    if (engine::Node* shown = DisplayedModel()) scene().Destroy(shown);
    ShowModel(chosen);
}

void MainMenu::LoadLevel() {
    ClickSound();
    const int level = progress::LevelProgression(engine().store());
    engine().log.Info(std::to_string(level));
    // A stored level past the last race scene (or below the first) still plays a race.
    engine().RequestScene(RaceSceneFor(level, static_cast<int>(engine().buildList.size())));
}

// Resets only the level reached; gold, unlocked characters and the chosen one stay. It asks
// nothing itself: AskToResetLevels does that.
void MainMenu::ResertLevelProgression() {
    engine().store().SetInt(progress::kLevelProgression, progress::kResetLevelProgression);
    ShowPlayLevel();
}

void MainMenu::AskToResetLevels() {
    ClickSound();
    // A dialog still closing counts as active, so a tap in that short time is ignored.
    if (resetDialog && !resetDialog->activeSelf()) Open(resetDialog);
}

void MainMenu::ConfirmResetLevels() {
    ClickSound();
    // Comes first and does not depend on the windows, which a scene may leave out.
    ResertLevelProgression();
    if (resetDialog) StartSequence(DisableWindow(resetDialog));
    if (levelsResetMessage) Open(levelsResetMessage);
}

void MainMenu::CancelResetLevels() {
    ClickSound();
    if (resetDialog && resetDialog->activeSelf()) StartSequence(DisableWindow(resetDialog));
}

void MainMenu::CloseLevelsResetMessage() {
    ClickSound();
    if (levelsResetMessage && levelsResetMessage->activeSelf())
        StartSequence(DisableWindow(levelsResetMessage));
}

void MainMenu::QuitGame() {
    ClickSound();
    engine().app().Quit();
}

void MainMenu::PP() {
    // Only web addresses are opened; anything else is refused and logged.
    engine().app().OpenURL(engine().settings.Get(kPrivacyPolicySetting));
}

// Opens the dialog, or closes it when it is already open. The unlock button is hidden while the
// dialog shows and returns when it is closed without buying.
void MainMenu::ToggleAcknowledgement() {
    ClickSound();
    unlockButton->SetActive(false);
    if (acknowledgementWindow->activeSelf()) {
        StartSequence(DisableWindow(acknowledgementWindow));
        unlockButton->SetActive(true);
        return;
    }
    acknowledgementWindow->SetActive(true);
    acknowledgementAnimator->SetTrigger(anim::kWindowIn);
    const auto& browsed = modelsToSpawn[static_cast<size_t>(currentlySelectedModel)];
    unlockInfo->text = "Unlock " + browsed->name + "?";
    if (!unlockDetails) return;
    // Before YES: what it costs, what there is, and whether it is enough.
    const int price = allModels[static_cast<size_t>(currentlySelectedModel)]->costToUnlock;
    const int gold = progress::Gold(engine().store());
    unlockDetails->text = fmt::format("Price: {} gold    You have: {} gold", price, gold);
    // Having exactly the price is enough. With a price of 500 and 320 gold the text asks for 180
    // more; the subtraction is done in 64 bits so that it cannot overflow.
    if (price > gold)
        unlockDetails->text +=
            fmt::format("\nNot enough gold: win races to earn {} more.", int64_t{price} - gold);
}

// Closes one pop-up per call, the shortage message first. Unlock's timer calls it too; if the
// player has already closed the pop-up, only the click is heard.
void MainMenu::PopUpClose() {
    ClickSound();
    if (popUpMessage->activeSelf())
        StartSequence(DisableWindow(popUpMessage, kWindowCloseWait));
    else if (popUpMessage2->activeSelf())
        StartSequence(DisableWindow(popUpMessage2, kWindowCloseWait));
}

void MainMenu::Browse(ModelIDs character) {
    ClickSound();
    if (engine::Node* shown = DisplayedModel()) scene().Destroy(shown);
    currentlySelectedModel = character;
    const int v = static_cast<int>(character);
    ShowModel(v);
    engine::Store& store = engine().store();
    const std::string_view key = CharacterKey(v);
    // A character never seen before gets its locked record here, so later visits find the key.
    if (!store.HasKey(key)) {
        store.SetString(key, progress::kLocked);
        unlockButton->SetActive(true);
    } else if (store.GetString(key) == progress::kUnlocked) {
        // Browsing to an unlocked character also chooses it for the races. A locked one is only
        // shown, and the saved choice stays as it was.
        store.SetInt(progress::kChoosenCharacter, v);
        unlockButton->SetActive(false);
    } else {
        unlockButton->SetActive(true);
    }
}

void MainMenu::Unlock() {
    ClickSound();
    unlockButton->SetActive(false);
    // The dialog closes whatever the outcome; the checks below decide what follows.
    StartSequence(DisableWindow(acknowledgementWindow, kWindowCloseWait));
    const int v = static_cast<int>(currentlySelectedModel);
    const std::string_view key = CharacterKey(v);
    engine::Store& store = engine().store();
    // A second confirm while the dialog is still closing (a double tap) would
    // take the price again for a character already bought.
    if (store.GetString(key) == progress::kUnlocked) return;
    ChangeAnimator& presenter = *allModels[static_cast<size_t>(v)];
    const int price = presenter.costToUnlock;
    const int gold = progress::Gold(store);
    if (price > gold) {
        engine().log.Info(
            fmt::format("unlock: {} costs {} gold, {} owned: not enough", key, price, gold));
        Open(popUpMessage);
        Invoke([this] { PopUpClose(); }, kPopUpShowTime);
        // The character is still for sale, so the button comes back.
        unlockButton->SetActive(true);
        return;
    }
    store.SetString(key, progress::kUnlocked);
    presenter.UnlockThisCharacter();
    // Reached only after the price check above, as RemoveGold does not check that there is enough.
    RemoveGold(price);
    // A bought character becomes the racing one without being browsed again.
    store.SetInt(progress::kChoosenCharacter, v);
    engine().log.Info(
        fmt::format("unlock: {} for {} gold, {} left", key, price, progress::Gold(store)));
    popUpMessage2Text->text = std::string(kRoster[static_cast<size_t>(v)].unlockMessage);
    Open(popUpMessage2);
    Invoke([this] { PopUpClose(); }, kPopUpShowTime);
}

void MainMenu::RemoveGold(int amount) {
    // Worked out in 64 bits, so the result cannot wrap before Saturated gets it. AddGold does the
    // same.
    engine().store().SetInt(
        progress::kGold, progress::Saturated(int64_t{progress::Gold(engine().store())} - amount));
    ShowGold();
}

void MainMenu::AddGold(int amount) {
    engine().store().SetInt(
        progress::kGold, progress::Saturated(amount + int64_t{progress::Gold(engine().store())}));
    ShowGold();
}

engine::Sequence MainMenu::DisableWindow(engine::Ref<engine::Node> window) {
    return DisableWindow(std::move(window), kWindowCloseWait);
}

// The window is taken by value because the sequence outlives the call: a reference could dangle by
// the time the wait ends.
engine::Sequence MainMenu::DisableWindow(engine::Ref<engine::Node> window, float delay) {
    AnimatorOf(window).SetTrigger(anim::kWindowOut);
    co_await engine::WaitSeconds{delay};
    // Tested again, as the window may be gone after the wait.
    if (window) window->SetActive(false);
}

void MainMenu::ClickSound() const {
    if (auto* sound = SoundManager::Instance.get()) sound->PlayButtonPressedSound();
}

// Null when nothing stands at the spawn point or all of it is about to go, so callers test before
// destroying.
engine::Node* MainMenu::DisplayedModel() const {
    // A model removed earlier in this frame is still a child until the frame ends.
    for (const auto& child : spawnLocation->children())
        if (!child->destroyPending()) return child.get();
    return nullptr;
}

// Adds a copy and removes nothing, so callers clear the stage first. The number must be a valid
// index into modelsToSpawn; it is not checked.
void MainMenu::ShowModel(int character) {
    // Remembered so that GoBackToMainMenu can tell whether the stage already shows the right
    // character.
    displayedCharacter_ = character;
    engine::Node* copy =
        scene().Instantiate(*modelsToSpawn[static_cast<size_t>(character)], spawnLocation.get());
    copy->GetComponent<engine::Animator>()->SetTrigger(anim::kSelected);
}

void MainMenu::ShowChosenModel() {
    // A stored number outside the roster shows the character the race would use.
    ShowModel(
        progress::ChoosenModelIndex(engine().store(), static_cast<int>(modelsToSpawn.size())));
}

void MainMenu::ShowGold() {
    coinInfo->text = std::to_string(progress::Gold(engine().store()));
}

// Run at start and after a reset, the two points here where the level may differ from the label.
// Level 0 reads "TUTORIAL", level 3 "LEVEL 3".
void MainMenu::ShowPlayLevel() {
    if (!playLevelInfo) return;
    const int level = ShownLevel(progress::LevelProgression(engine().store()));
    playLevelInfo->text = level == 0 ? "TUTORIAL" : fmt::format("LEVEL {}", level);
}

// Needs a window that is set; callers test the optional ones first.
void MainMenu::Open(const engine::Ref<engine::Node>& window) {
    window->SetActive(true);
    AnimatorOf(window).SetTrigger(anim::kWindowIn);
}

}  // namespace game
