#pragma once
// The settings window, in the menu and in the race's pause menu: music, sound
// effects, vibration and the best run's ghost on or off, the joystick's dead zone in steps and the
// picture quality. Each change is applied and saved at once. The back key
// (Escape) closes the window, and only the window: the press goes no further,
// so the paused race underneath stays paused. The controller sits on the
// interface's root, before every other controller of it, so it sees the back
// key first; at scene start it applies the saved settings.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/sequence.h"
#include "engine/ui/widget.h"
#include "game/settings/game_settings.h"

namespace game {

class SettingsMenu : public engine::Component {
  public:
    static constexpr float kCloseWait = 0.2f;  // the window's "Out" plays out

    engine::Ref<engine::Node> window;    // carries an Animator with "In" and "Out"
    engine::Ref<engine::Node> backdrop;  // dims and blocks what lies beneath while open
    engine::Ref<engine::Button> musicToggle;
    engine::Ref<engine::Button> soundEffectsToggle;
    engine::Ref<engine::Button> vibrationToggle;
    engine::Ref<engine::Button> ghostToggle;
    engine::Ref<engine::Text> deadZoneLabel;
    engine::Ref<engine::Button> lowQuality;
    engine::Ref<engine::Button> mediumQuality;
    engine::Ref<engine::Button> highQuality;
    glm::vec4 onColor{0.2f, 0.72f, 0.38f, 1};
    glm::vec4 offColor{0.42f, 0.46f, 0.55f, 1};

    void Awake() override;   // the saved settings, applied
    void Update() override;  // the back key

    void OpenSettings();
    void CloseSettings();
    void ToggleMusic();
    void ToggleSoundEffects();
    void ToggleVibration();
    void ToggleGhost();
    void LowerDeadZone();
    void RaiseDeadZone();
    void PictureQualityLow();
    void PictureQualityMedium();
    void PictureQualityHigh();

    bool open() const { return open_; }
    const GameSettings& settings() const { return settings_; }

  private:
    // Applies, saves and shows a change.
    void Change(const GameSettings& next);
    void PickQuality(engine::PictureQuality level);
    void Flip(bool GameSettings::*setting);
    void StepDeadZone(int step);
    void Show();
    void ClickSound() const;
    engine::Sequence CloseAfterOut();

    GameSettings settings_;
    bool open_ = false;
};

}  // namespace game
