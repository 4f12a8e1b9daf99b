/*
 * Registers the sound manager's actions and its source list, which is required with kSourceCount
 * entries because the roles index into it: without a fifth source, for instance, the boost sound
 * would have none.
 */
#include "engine/core/type_registry.h"
#include "game/game_types.h"
#include "game/sound/sound_manager.h"

namespace game {

void RegisterSoundTypes(engine::TypeRegistry& r) {
    r.Register<SoundManager>("SoundManager")
        .field("audioSource", &SoundManager::audioSource,
               engine::Required{SoundManager::kSourceCount})
        .op("PlayBGMusicOne", &SoundManager::PlayBGMusicOne)
        .op("PlayerBGMusicTwo", &SoundManager::PlayerBGMusicTwo)
        .op("PlayEndSound", &SoundManager::PlayEndSound)
        .op("PlayButtonPressedSound", &SoundManager::PlayButtonPressedSound)
        .op("PlayBoostSound", &SoundManager::PlayBoostSound);
}

}  // namespace game
