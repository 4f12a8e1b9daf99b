#pragma once
// A sound source on a node: a clip, a volume and a loop flag. Playing starts
// the clip from its beginning (a source that already plays starts again).
// Each source plays on a mixer channel of its own; switching it off stops it.
// A source that goes away (destroyed, or its scene replaced) stops a looping
// clip, but lets a clip that does not loop play out: the click of the button
// that replaced the scene is heard whole.
#include <string>

#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
  public:
    AudioSource() = default;
    // A copy plays on a channel of its own.
    AudioSource(const AudioSource& o)
        : Component(o),
          clip(o.clip),
          volume(o.volume),
          loop(o.loop),
          playOnAwake(o.playOnAwake),
          music(o.music) {}

    // Scene-set fields.
    std::string clip;  // asset path (WAV or Ogg Vorbis)
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool music = false;  // silenced by the music switch; every other source is an effect

    void Play();
    void Stop();
    bool isPlaying() const;
    void SetVolume(float v);  // 0..1
    int channel() const { return channel_; }

    void Awake() override;     // asks for the clip early: a real mixer decodes it meanwhile
    void Start() override;     // has the clip ready, so a missing file is reported at once
    void OnEnable() override;  // plays when playOnAwake
    // A volume written to `volume`, or its group muted or heard again, goes to the mixer.
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    int Clip();
    float Heard() const;  // the volume, or 0 while the group is muted
    int channel_ = -1;
    int clipId_ = 0;
    std::string loadedClip_;
    float sentVolume_ = -1;
};

}  // namespace engine
