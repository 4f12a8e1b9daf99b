#pragma once
// The scene's sound roles on the audio sources the scene provides: menu and
// race music, the end-of-race cross-fade, the click and the boost.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/sequence.h"

namespace game {

class SoundManager : public engine::Component {
  public:
    // Index into audioSource, by role.
    enum Role { MenuMusic = 0, RaceMusic = 1, EndSound = 2, Click = 3, Boost = 4 };
    static constexpr size_t kSourceCount = 5;  // one source per role

    std::vector<engine::Ref<engine::AudioSource>> audioSource;

    // The live sound manager of the scene.
    static engine::Ref<SoundManager> Instance;

    void Awake() override;
    // Its fades end with it, and so do the sounds they fade.
    void OnDisable() override;

    void PlayBGMusicOne();
    void PlayerBGMusicTwo();
    void PlayEndSound();
    void PlayButtonPressedSound();
    void PlayBoostSound();

    // Per-frame fades: one step of 0.01 of the remaining distance per frame.
    engine::Sequence LowerVolume(engine::Ref<engine::AudioSource> audio);
    engine::Sequence IncreaseVolume(engine::Ref<engine::AudioSource> audio);

    static constexpr float kFadeStep = 0.01f;
    static constexpr float kFadeOutStop = 0.02f;

  private:
    engine::AudioSource& Source(Role role) const { return *audioSource.at(role); }
    void Fading(const engine::Ref<engine::AudioSource>& audio);
    std::vector<engine::Ref<engine::AudioSource>> faded_;  // what a fade of this manager touched
};

}  // namespace game
