#pragma once
// The audio device behind audio sources: SDL2_mixer, one mixer channel per source.
#include <memory>

#include "engine/audio/mixer.h"

namespace engine {

class Log;

// Opens the audio device; nothing (with a log line) when there is none, and
// the caller keeps the null mixer. Ogg Vorbis clips longer than
// `streamLongerThan` seconds (the music) are decoded as they play, a piece at
// a time; shorter clips and WAV files are decoded whole when they load.
std::unique_ptr<AudioMixer> MakeSdlMixer(Log& log, float streamLongerThan = 5.0f);

}  // namespace engine
