/*
 * Finds how long a sound lasts from its file. ReadClipLength picks the format by the first twelve
 * bytes, not by the file extension, then hands over to the WAV chunk walk or to stb_vorbis.
 * Failures come back as an empty optional with the reason in `error`.
 */
#include "engine/audio/clip_info.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

namespace {

uint32_t Le32(const unsigned char* p) {
    // The top byte is widened first, because shifting a byte of 0x80 or more by 24 would overflow
    // a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Expects the stream just past the twelve-byte RIFF header, where the first chunk starts.
std::optional<float> WavLength(std::ifstream& in, std::string& error) {
    uint32_t byteRate = 0;
    std::array<unsigned char, 8> chunk{};
    // Walk the chunks: "fmt " gives the byte rate, "data" the amount of sound.
    while (in.read(reinterpret_cast<char*>(chunk.data()), 8)) {
        uint32_t size = Le32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> fmt{};
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt.data()), 16)) break;
            byteRate = Le32(fmt.data() + 8);
            if (Le16(fmt.data() + 2) == 0) break;  // no channels
            // Chunks are padded to an even length. Sixteen bytes are already read, so a size of 18
            // skips 2 and a size of 17 skips 1 plus the pad byte.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            // Without a byte rate from an earlier "fmt " chunk the size says nothing about time,
            // and dividing by it would be a division by zero.
            if (byteRate == 0) break;
            // For example, 176400 bytes at 88200 bytes a second last 2 seconds.
            return static_cast<float>(static_cast<double>(size) / byteRate);
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    error = "not a readable WAV file";
    return std::nullopt;
}

std::optional<float> OggLength(const std::string& file, std::string& error) {
    int err = 0;
    stb_vorbis* v = stb_vorbis_open_filename(file.c_str(), &err, nullptr);
    if (!v) {
        error = "not a readable Ogg Vorbis file";
        return std::nullopt;
    }
    float length = stb_vorbis_stream_length_in_seconds(v);
    stb_vorbis_close(v);
    return length;
}

}  // namespace

std::optional<float> ReadClipLength(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "no such file";
        return std::nullopt;
    }
    std::array<unsigned char, 12> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), 12)) {
        error = "too short for a sound file";
        return std::nullopt;
    }
    if (std::memcmp(head.data(), "RIFF", 4) == 0 && std::memcmp(head.data() + 8, "WAVE", 4) == 0)
        return WavLength(in, error);
    if (std::memcmp(head.data(), "OggS", 4) == 0) return OggLength(file, error);
    error = "neither WAV nor Ogg Vorbis";
    return std::nullopt;
}

}  // namespace engine
