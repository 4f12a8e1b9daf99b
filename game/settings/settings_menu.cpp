/*
 * Turns button presses into changed settings and shows them on the window. A press copies
 * settings_, alters the copy and passes it to Change, which stores, applies, saves and redraws it.
 * Opening and closing turn on open_, which also tells the delayed close whether the window was
 * opened again during its wait.
 */
#include "game/settings/settings_menu.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/store/store.h"
#include "game/sound/sound_manager.h"

namespace game {

namespace {

// A missing button is skipped, so a scene may leave a switch out. The pressed colour is 80% of the
// normal one: the default green of 0.72 becomes 0.576, while alpha is multiplied by 1 and stays.
void ShowSwitch(const engine::Ref<engine::Button>& toggle, bool on, const SettingsMenu& menu) {
    if (!toggle) return;
    toggle->normalColor = on ? menu.onColor : menu.offColor;
    toggle->pressedColor = toggle->normalColor * glm::vec4(0.8f, 0.8f, 0.8f, 1);
    if (auto* label = toggle->node().GetComponentInChildren<engine::Text>(true))
        label->text = on ? "ON" : "OFF";
}

void ShowChoice(const engine::Ref<engine::Button>& choice, bool chosen, const SettingsMenu& menu) {
    if (!choice) return;
    choice->normalColor = chosen ? menu.onColor : menu.offColor;
    choice->pressedColor = choice->normalColor * glm::vec4(0.8f, 0.8f, 0.8f, 1);
}

}  // namespace

void SettingsMenu::Awake() {
    settings_ = GameSettings::Load(engine().store());
    settings_.Apply(engine(), scene());
    Show();
}

void SettingsMenu::Update() {
    if (!open_ || !engine().input.GetKeyDown(engine::Key::Escape)) return;
    // Consumed before closing, so that the same press is not acted on further down.
    engine().input.UseKeyDown(engine::Key::Escape);
    CloseSettings();
}

void SettingsMenu::OpenSettings() {
    ClickSound();
    if (open_) return;
    open_ = true;
    // Refreshed before the window appears, because the renderer's level may have changed since the
    // last Show.
    Show();
    if (backdrop) backdrop->SetActive(true);
    window->SetActive(true);
    window->GetComponent<engine::Animator>()->SetTrigger("In");
}

void SettingsMenu::CloseSettings() {
    ClickSound();
    if (!open_) return;
    // Cleared before the sequence starts: a reopening during the wait sets it again, and
    // CloseAfterOut then leaves the window up.
    open_ = false;
    StartSequence(CloseAfterOut());
}

engine::Sequence SettingsMenu::CloseAfterOut() {
    window->GetComponent<engine::Animator>()->SetTrigger("Out");
    co_await engine::WaitSeconds{kCloseWait};
    // Opened again meanwhile: it stays.
    if (open_) co_return;
    // Tested again after the wait, during which the scene's nodes may have gone.
    if (window) window->SetActive(false);
    if (backdrop) backdrop->SetActive(false);
}

void SettingsMenu::ToggleMusic() {
    Flip(&GameSettings::music);
}
void SettingsMenu::ToggleSoundEffects() {
    Flip(&GameSettings::soundEffects);
}
void SettingsMenu::ToggleVibration() {
    Flip(&GameSettings::vibration);
}
void SettingsMenu::ToggleGhost() {
    Flip(&GameSettings::ghost);
}

void SettingsMenu::LowerDeadZone() {
    StepDeadZone(-GameSettings::kDeadZoneStep);
}
void SettingsMenu::RaiseDeadZone() {
    StepDeadZone(GameSettings::kDeadZoneStep);
}

// The member pointer lets the four switches share one path. The copy leaves settings_ untouched
// until Change replaces it.
void SettingsMenu::Flip(bool GameSettings::*setting) {
    GameSettings next = settings_;
    next.*setting = !(next.*setting);
    Change(next);
}

void SettingsMenu::StepDeadZone(int step) {
    GameSettings next = settings_;
    // Clamped at both ends: 40 + 5 stays 40, and 0 - 5 stays 0.
    next.joystickDeadZone = std::clamp(next.joystickDeadZone + step, 0, GameSettings::kDeadZoneMax);
    Change(next);
}

void SettingsMenu::PictureQualityLow() {
    PickQuality(engine::PictureQuality::Low);
}

void SettingsMenu::PictureQualityMedium() {
    PickQuality(engine::PictureQuality::Medium);
}

void SettingsMenu::PictureQualityHigh() {
    PickQuality(engine::PictureQuality::High);
}

void SettingsMenu::PickQuality(engine::PictureQuality level) {
    GameSettings next = settings_;
    next.pictureQuality = level;
    // Must come before Change: Apply leaves a level that is already chosen alone, and Show marks
    // the button from the renderer's level, not from settings_.
    engine().renderSettings.Choose(level);  // a pick goes first, whoever chose before
    Change(next);
}

void SettingsMenu::Change(const GameSettings& next) {
    // Replaced first, since Apply, Save and Show below all work from settings_.
    settings_ = next;
    settings_.Apply(engine(), scene());
    settings_.Save(engine().store());
    Show();
    // After the change: a click that sound effects have just switched off is not heard.
    ClickSound();
}

void SettingsMenu::Show() {
    ShowSwitch(musicToggle, settings_.music, *this);
    ShowSwitch(soundEffectsToggle, settings_.soundEffects, *this);
    ShowSwitch(vibrationToggle, settings_.vibration, *this);
    ShowSwitch(ghostToggle, settings_.ghost, *this);
    if (deadZoneLabel) deadZoneLabel->text = fmt::format("{}%", settings_.joystickDeadZone);
    // The level the renderer draws at, picked or not.
    const engine::PictureQuality quality = engine().renderSettings.quality;
    ShowChoice(lowQuality, quality == engine::PictureQuality::Low, *this);
    ShowChoice(mediumQuality, quality == engine::PictureQuality::Medium, *this);
    ShowChoice(highQuality, quality == engine::PictureQuality::High, *this);
}

void SettingsMenu::ClickSound() const {
    if (SoundManager::Instance) SoundManager::Instance->PlayButtonPressedSound();
}

}  // namespace game
