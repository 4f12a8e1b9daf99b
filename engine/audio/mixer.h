#pragma once
// The mixer behind audio sources. Headless runs use the null mixer, which
// keeps track of what plays without making a sound.
#include <memory>
#include <string>

namespace engine {

class AudioMixer {
public:
    virtual ~AudioMixer() = default;
};

std::unique_ptr<AudioMixer> MakeNullMixer();

}  // namespace engine
