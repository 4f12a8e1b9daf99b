/*
 * Drives one mixer channel from the fields of a source. The channel is opened at the first Play
 * and kept until OnDestroy. Clip() turns the path into a mixer id and looks it up again once the
 * path changes, while sentVolume_ holds what the mixer was last told, so Update can spot a changed
 * field or mute switch.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <filesystem>

#include "engine/app/engine.h"
#include "engine/audio/mixer.h"

namespace engine {

int AudioSource::Clip() {
    if (clipId_ == 0 || loadedClip_ != clip) {
        loadedClip_ = clip;
        clipId_ = clip.empty() ? 0
                               : engine().mixer().LoadClip(
                                     (std::filesystem::path(engine().assetRoot) / clip).string());
    }
    return clipId_;
}

float AudioSource::Heard() const {
    return engine().mixer().GroupMuted(music ? AudioGroup::Music : AudioGroup::Effects) ? 0.0f
                                                                                        : volume;
}

void AudioSource::Play() {
    AudioMixer& mixer = engine().mixer();
    if (channel_ < 0) channel_ = mixer.OpenChannel();
    // Clamped before Heard(), so that Update finds the same value next frame and sends nothing.
    volume = std::clamp(volume, 0.0f, 1.0f);
    sentVolume_ = Heard();
    mixer.Play(channel_, Clip(), sentVolume_, loop);
}

void AudioSource::Stop() {
    if (channel_ >= 0) engine().mixer().Stop(channel_);
}

bool AudioSource::isPlaying() const {
    return channel_ >= 0 && engine().mixer().IsPlaying(channel_);
}

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    sentVolume_ = Heard();
    if (channel_ >= 0) engine().mixer().SetVolume(channel_, sentVolume_);
}

void AudioSource::Awake() {
    if (!clip.empty()) Clip();
}

void AudioSource::Start() {
    if (!clip.empty()) engine().mixer().ClipLength(Clip());  // waits for its decoding
}

void AudioSource::OnEnable() {
    // OnEnable comes before Start, so this can be the first use of the channel.
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    // A field set to 1.5 differs from sentVolume_ once; SetVolume clamps both to 1.
    if (Heard() != sentVolume_) SetVolume(volume);
}

void AudioSource::OnDisable() {
    // Going away, a one-shot is left to the mixer, which lets it finish.
    if (!destroying() || loop) Stop();
}

void AudioSource::OnDestroy() {
    if (channel_ >= 0) engine().mixer().CloseChannel(channel_);
    channel_ = -1;
}

}  // namespace engine
