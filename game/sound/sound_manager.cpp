#include "game/sound/sound_manager.h"

namespace game {

engine::Ref<SoundManager> SoundManager::Instance;

void SoundManager::Awake() {
    // The first manager of a scene wins; a newcomer leaves the live one in place.
    if (!Instance) Instance = engine::Ref<SoundManager>(this);
    faded_.reserve(kSourceCount);
}

void SoundManager::OnDisable() {
    // A sound that goes away lets a one-shot play out, but the end-of-race
    // sound (long, and faded in) belongs to its race: it stops with the scene.
    for (auto& audio : faded_)
        if (audio) audio->Stop();
    faded_.clear();
}

void SoundManager::Fading(const engine::Ref<engine::AudioSource>& audio) {
    if (!audio) return;
    for (const auto& f : faded_)
        if (f.get() == audio.get()) return;
    faded_.push_back(audio);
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
    Fading(audio);
    while (audio && audio->volume > kFadeOutStop) {
        audio->SetVolume(audio->volume + (0.0f - audio->volume) * kFadeStep);
        co_await engine::WaitFrame{};
    }
    if (audio) audio->Stop();
}

engine::Sequence SoundManager::IncreaseVolume(engine::Ref<engine::AudioSource> audio) {
    if (!audio) co_return;
    Fading(audio);
    audio->Play();
    // The step shrinks with the gap, so in single precision the volume settles
    // just under 1 and the fade keeps stepping until its scene ends.
    while (audio && audio->volume < 1.0f) {
        audio->SetVolume(audio->volume + (1.0f - audio->volume) * kFadeStep);
        co_await engine::WaitFrame{};
    }
}

}  // namespace game
