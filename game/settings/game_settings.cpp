/*
 * Carries the player's settings between the store and the running engine. Load starts from the
 * defaults and takes over only stored values that are valid, Save writes back what changed, and
 * Apply pushes the values into the mixer, haptics, rendering and the given scene's objects.
 */
#include "game/settings/game_settings.h"

#include "engine/audio/mixer.h"
#include "engine/core/scene.h"
#include "engine/platform/haptics.h"
#include "engine/store/store.h"
#include "engine/ui/widget.h"
#include "game/runs/ghost_runner.h"

namespace game {

namespace {

// A stored number other than 0 or 1 counts as missing and gives the default.
bool ReadSwitch(const engine::Store& store, std::string_view key, bool missing) {
    const int v = store.GetInt(key, missing ? 1 : 0);
    return v == 0 || v == 1 ? v == 1 : missing;
}

// The HasKey test matters because GetInt answers for an absent key too, and that answer could
// equal the value and leave it unsaved.
void Write(engine::Store& store, std::string_view key, int value) {
    if (!store.HasKey(key) || store.GetInt(key) != value) store.SetInt(key, value);
}

}  // namespace

GameSettings GameSettings::Load(const engine::Store& store) {
    GameSettings s;
    s.music = ReadSwitch(store, kMusicKey, s.music);
    s.soundEffects = ReadSwitch(store, kSoundEffectsKey, s.soundEffects);
    s.vibration = ReadSwitch(store, kVibrationKey, s.vibration);
    s.ghost = ReadSwitch(store, kGhostKey, s.ghost);
    const int zone = store.GetInt(kDeadZoneKey, s.joystickDeadZone);
    // A zone out of range or off the step is ignored and the default stays.
    if (zone >= 0 && zone <= kDeadZoneMax && zone % kDeadZoneStep == 0) s.joystickDeadZone = zone;
    // With no valid stored quality the option stays empty, meaning the player has not chosen; Save
    // then writes nothing for it.
    const int quality = store.GetInt(kPictureQualityKey, -1);
    if (quality >= static_cast<int>(engine::PictureQuality::Low) &&
        quality <= static_cast<int>(engine::PictureQuality::High))
        s.pictureQuality = static_cast<engine::PictureQuality>(quality);
    return s;
}

void GameSettings::Save(engine::Store& store) const {
    Write(store, kMusicKey, music ? 1 : 0);
    Write(store, kSoundEffectsKey, soundEffects ? 1 : 0);
    Write(store, kVibrationKey, vibration ? 1 : 0);
    Write(store, kGhostKey, ghost ? 1 : 0);
    Write(store, kDeadZoneKey, joystickDeadZone);
    if (pictureQuality) Write(store, kPictureQualityKey, static_cast<int>(*pictureQuality));
}

void GameSettings::ChoosePictureQuality(engine::RenderSettings& render) const {
    // A quality already chosen in the render settings wins over the stored one.
    if (pictureQuality && !render.chosen) render.Choose(*pictureQuality);
}

void GameSettings::Apply(engine::Engine& engine, const engine::Scene& scene) const {
    engine.mixer().SetGroupMuted(engine::AudioGroup::Music, !music);
    engine.mixer().SetGroupMuted(engine::AudioGroup::Effects, !soundEffects);
    engine::SetHapticsEnabled(vibration);
    ChoosePictureQuality(engine.renderSettings);
    // The zone is kept in whole hundredths: 15 becomes 0.15. Sticks and ghosts are reached only in
    // the given scene, so a newly loaded scene needs its own Apply.
    const float zone = static_cast<float>(joystickDeadZone) / 100.0f;
    for (engine::FloatingJoystick* stick : scene.FindObjectsOfType<engine::FloatingJoystick>(true))
        stick->deadZone = zone;
    for (GhostRunner* g : scene.FindObjectsOfType<GhostRunner>(true)) g->SetShown(ghost);
}

}  // namespace game
