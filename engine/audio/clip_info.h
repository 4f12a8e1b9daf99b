#pragma once
// Reading a sound file's length without decoding it all: the WAV header, or
// the Ogg Vorbis stream's last granule.
#include <optional>
#include <string>

namespace engine {

// The clip's length in seconds, or nothing with `error` saying why.
std::optional<float> ReadClipLength(const std::string& file, std::string& error);

}  // namespace engine
