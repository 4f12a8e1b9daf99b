#pragma once
// A sound source on a node: a clip, a volume and a loop flag. Playing starts
// the clip from its beginning (a source that already plays starts again).
#include <string>

#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
  public:
    // Scene-set fields.
    std::string clip;  // asset path (WAV or Ogg Vorbis)
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    void SetVolume(float v);

    void Start() override;
    void Update() override;  // the volume goes to the mixer
    void OnDisable() override;

  private:
    int channel_ = -1;
};

}  // namespace engine
