#pragma once
// The audio device behind audio sources: SDL2's audio device, mixed here, one
// channel per source.
#include <SDL_stdinc.h>

#include <functional>
#include <memory>

#include "engine/audio/mixer.h"
#include "engine/tasks/task.h"

namespace engine {

class Log;

struct SdlMixerOptions {
    // Ogg Vorbis clips longer than this (the music) are decoded as they play,
    // a piece at a time; shorter clips and WAV files are decoded whole when
    // they load.
    float streamLongerThan = 5.0f;
    // Given each buffer of 16-bit stereo samples as the device takes it, on
    // the device's thread (tests listen here).
    std::function<void(const Sint16* samples, int count)> heard;
    // Where clips decode (the engine's task layer).
    Tasks tasks;
};

// Opens the audio device; nothing (with a log line) when there is none, and
// the caller keeps the null mixer.
std::unique_ptr<AudioMixer> MakeSdlMixer(Log& log, SdlMixerOptions options = {});

}  // namespace engine
