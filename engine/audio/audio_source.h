#pragma once
// A sound source on a node: a clip, a volume and a loop flag. Playing starts
// the clip from its beginning (a source that already plays starts again).
// Each source plays on a mixer channel of its own; switching it off stops it.
#include <string>

#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
  public:
    AudioSource() = default;
    // A copy plays on a channel of its own.
    AudioSource(const AudioSource& o)
        : Component(o), clip(o.clip), volume(o.volume), loop(o.loop), playOnAwake(o.playOnAwake) {}

    // Scene-set fields.
    std::string clip;  // asset path (WAV or Ogg Vorbis)
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    void SetVolume(float v);  // 0..1
    int channel() const { return channel_; }

    void Awake() override;     // asks for the clip early: a real mixer decodes it meanwhile
    void Start() override;     // has the clip ready, so a missing file is reported at once
    void OnEnable() override;  // plays when playOnAwake
    void Update() override;    // a volume written to `volume` goes to the mixer
    void OnDisable() override;
    void OnDestroy() override;

  private:
    int Clip();
    int channel_ = -1;
    int clipId_ = 0;
    std::string loadedClip_;
    float sentVolume_ = -1;
};

}  // namespace engine
