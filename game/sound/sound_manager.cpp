#include "game/sound/sound_manager.h"

namespace game {

engine::Ref<SoundManager> SoundManager::Instance;

void SoundManager::Awake() {
    // The first manager of a scene wins; a newcomer leaves the live one in place.
    if (!Instance) Instance = engine::Ref<SoundManager>(this);
}

void SoundManager::PlayBGMusicOne() {
    Source(MenuMusic).Play();
}
void SoundManager::PlayerBGMusicTwo() {
    Source(RaceMusic).Play();
}
void SoundManager::PlayButtonPressedSound() {
    Source(Click).Play();
}
void SoundManager::PlayBoostSound() {
    Source(Boost).Play();
}

void SoundManager::PlayEndSound() {
    engine::AudioSource& music = Source(RaceMusic);
    if (music.isPlaying()) StartSequence(LowerVolume(engine::Ref<engine::AudioSource>(&music)));
    StartSequence(IncreaseVolume(audioSource.at(EndSound)));
}

engine::Sequence SoundManager::LowerVolume(engine::Ref<engine::AudioSource> audio) {
    while (audio && audio->volume > kFadeOutStop) {
        audio->SetVolume(audio->volume + (0.0f - audio->volume) * kFadeStep);
        co_await engine::WaitFrame{};
    }
    if (audio) audio->Stop();
}

engine::Sequence SoundManager::IncreaseVolume(engine::Ref<engine::AudioSource> audio) {
    if (!audio) co_return;
    audio->Play();
    // The step shrinks with the gap, so in single precision the volume settles
    // just under 1 and the fade keeps stepping until its scene ends.
    while (audio && audio->volume < 1.0f) {
        audio->SetVolume(audio->volume + (1.0f - audio->volume) * kFadeStep);
        co_await engine::WaitFrame{};
    }
}

}  // namespace game
