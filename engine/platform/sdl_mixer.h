#pragma once
// The audio device behind audio sources: SDL2_mixer, one mixer channel per source.
#include <memory>

#include "engine/audio/mixer.h"

namespace engine {

class Log;

// Opens the audio device; nothing (with a log line) when there is none, and
// the caller keeps the null mixer.
std::unique_ptr<AudioMixer> MakeSdlMixer(Log& log);

}  // namespace engine
