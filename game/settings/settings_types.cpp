/*
 * Makes the settings window known to the type registry, tying its references, colours and button
 * handlers to text names. Scripts and traces address registered members by such names, as in
 * "Type.member", so a changed string breaks whatever uses the old one.
 */
#include "engine/anim/animator.h"
#include "engine/core/type_registry.h"
#include "game/game_types.h"
#include "game/settings/settings_menu.h"

namespace game {

void RegisterSettingsTypes(engine::TypeRegistry& r) {
    // The window is the one reference registered as required, together with an Animator: opening
    // and closing use both without a null test. The other references are tested before use and may
    // stay empty. A new handler needs its own op line to be reachable by name.
    r.Register<SettingsMenu>("SettingsMenu")
        .field("window", &SettingsMenu::window, engine::RequiredWith<engine::Animator>())
        .field("backdrop", &SettingsMenu::backdrop)
        .field("musicToggle", &SettingsMenu::musicToggle)
        .field("soundEffectsToggle", &SettingsMenu::soundEffectsToggle)
        .field("vibrationToggle", &SettingsMenu::vibrationToggle)
        .field("ghostToggle", &SettingsMenu::ghostToggle)
        .field("deadZoneLabel", &SettingsMenu::deadZoneLabel)
        .field("lowQuality", &SettingsMenu::lowQuality)
        .field("mediumQuality", &SettingsMenu::mediumQuality)
        .field("highQuality", &SettingsMenu::highQuality)
        .field("onColor", &SettingsMenu::onColor)
        .field("offColor", &SettingsMenu::offColor)
        .op("OpenSettings", &SettingsMenu::OpenSettings)
        .op("CloseSettings", &SettingsMenu::CloseSettings)
        .op("ToggleMusic", &SettingsMenu::ToggleMusic)
        .op("ToggleSoundEffects", &SettingsMenu::ToggleSoundEffects)
        .op("ToggleVibration", &SettingsMenu::ToggleVibration)
        .op("ToggleGhost", &SettingsMenu::ToggleGhost)
        .op("LowerDeadZone", &SettingsMenu::LowerDeadZone)
        .op("RaiseDeadZone", &SettingsMenu::RaiseDeadZone)
        .op("PictureQualityLow", &SettingsMenu::PictureQualityLow)
        .op("PictureQualityMedium", &SettingsMenu::PictureQualityMedium)
        .op("PictureQualityHigh", &SettingsMenu::PictureQualityHigh);
}

}  // namespace game
