#pragma once
// The player's settings: music and sound effects on or off, vibration on or
// off, the ghost of the level's best run on or off, the joystick's dead zone
// and the picture quality. They are kept in the
// saved-progress store under keys of their own, beside the progress record,
// and applied to the engine at once: the mixer's groups, the haptic pulses,
// the scene's joysticks and the renderer.
#include <optional>
#include <string_view>

#include "engine/app/engine.h"

namespace engine {
class Scene;
class Store;
}  // namespace engine

namespace game {

struct GameSettings {
    static constexpr std::string_view kMusicKey = "MusicOn";  // 1 on, 0 off
    static constexpr std::string_view kSoundEffectsKey = "SoundEffectsOn";
    static constexpr std::string_view kVibrationKey = "VibrationOn";
    static constexpr std::string_view kDeadZoneKey = "JoystickDeadZone";      // percent
    static constexpr std::string_view kPictureQualityKey = "PictureQuality";  // 0 low to 2 high
    static constexpr std::string_view kGhostKey = "GhostOn";  // the best run's ghost races too

    // The dead zone goes in steps: a push shorter than it reads as none.
    static constexpr int kDeadZoneStep = 5, kDeadZoneMax = 40, kDeadZoneDefault = 5;

    bool music = true;
    bool soundEffects = true;
    bool vibration = true;
    bool ghost = true;
    int joystickDeadZone = kDeadZoneDefault;  // percent of the stick's reach
    // The level the player picked; none picked leaves the renderer's own
    // (a software GL starts lower than a real GPU).
    std::optional<engine::PictureQuality> pictureQuality;

    // Missing keys, and values out of range, read as the defaults above.
    static GameSettings Load(const engine::Store& store);
    // Writes the keys whose stored value differs (each write is committed).
    void Save(engine::Store& store) const;
    // Music and effects groups of the mixer and the haptic pulses (both held
    // for the run), the dead zone of every joystick of the scene, its ghost
    // shown or hidden, and the
    // picked picture quality unless the run's level is chosen already (by
    // the command line, or by an earlier scene of the run).
    void Apply(engine::Engine& engine, const engine::Scene& scene) const;
    // The picked picture quality alone, on the same terms: a windowed run
    // chooses it before its window opens, so the window is made for it.
    void ChoosePictureQuality(engine::RenderSettings& render) const;

    bool operator==(const GameSettings&) const = default;
};

}  // namespace game
