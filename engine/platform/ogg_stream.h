#pragma once
// One playing of an Ogg Vorbis clip, decoded a piece at a time as the sound
// device asks for it and converted to the device's format: a long clip (the
// music) never lies decoded whole in memory. The clip's compressed bytes are
// the caller's and must outlive the stream.
//
// Start runs on the game's thread while the device does not read the stream;
// Fill runs on the device's thread; ended() may be asked from either.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <vector>

struct stb_vorbis;

namespace engine {

struct AudioFormat {
    int frequency = 44100;
    SDL_AudioFormat format = AUDIO_S16SYS;
    int channels = 2;
};

class OggStream {
  public:
    OggStream() = default;
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // Starts `clip` from its beginning. False when it is not Ogg Vorbis (the
    // stream then reads as ended and fills silence).
    bool Start(const std::vector<unsigned char>& clip, AudioFormat device, bool loop);
    // Fills `bytes` bytes of device audio: the clip (again from its start
    // when it loops), then silence once it has ended.
    void Fill(uint8_t* out, int bytes);
    // A clip that does not loop has been given out to its last sample.
    bool ended() const { return ended_.load(std::memory_order_acquire); }

  private:
    void Close();
    stb_vorbis* decoder_ = nullptr;
    SDL_AudioStream* converter_ = nullptr;
    const std::vector<unsigned char>* clip_ = nullptr;
    AudioFormat device_{};
    int channels_ = 0, rate_ = 0;
    bool loop_ = false, drained_ = false;
    int64_t decodedFrames_ = 0;  // of this playing, at the clip's rate
    int64_t givenBytes_ = 0;     // of this playing, to the device
    int64_t lastBytes_ = 0;      // once drained: where the clip ends for the device
    std::atomic<bool> ended_{false};
    std::vector<short> decoded_;  // one piece, interleaved
};

}  // namespace engine
