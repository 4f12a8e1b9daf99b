/*
 * Pulls a clip through a decoder and a converter at the pace the device asks for. Start resets the
 * counters, then rewinds the open pair or builds a new one; Fill takes converted bytes first and
 * decodes another piece only when the converter has none ready. When a one-shot clip runs out, the
 * byte count it should reach is worked out, so the padding that empties the resampler is not
 * heard. Start must not overlap Fill: apart from the ended flag, their shared fields have no
 * synchronisation.
 */
#include "engine/platform/ogg_stream.h"

#include <algorithm>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

namespace {
constexpr int kPieceFrames = 2048;  // decoded at a time: some 46 ms at 44.1 kHz
}  // namespace

OggStream::~OggStream() {
    Close();
}

void OggStream::Close() {
    if (decoder_) stb_vorbis_close(decoder_);
    if (converter_) SDL_FreeAudioStream(converter_);
    decoder_ = nullptr;
    converter_ = nullptr;
    clip_ = nullptr;
}

bool OggStream::Start(const std::vector<unsigned char>& clip, AudioFormat device, bool loop) {
    loop_ = loop;
    drained_ = false;
    decodedFrames_ = 0;
    givenBytes_ = 0;
    ended_.store(false, std::memory_order_relaxed);
    const bool sameFormat = device.frequency == device_.frequency &&
                            device.format == device_.format && device.channels == device_.channels;
    // The clip is recognised by its vector's address, so a replay only rewinds. The converter is
    // cleared too, or leftovers of the previous playing would sound first.
    if (decoder_ && clip_ == &clip && sameFormat) {
        stb_vorbis_seek_start(decoder_);
        SDL_AudioStreamClear(converter_);
        return true;
    }
    Close();
    device_ = device;  // a clip that fails to start still fills the device's silence
    int error = 0;
    decoder_ = stb_vorbis_open_memory(clip.data(), static_cast<int>(clip.size()), &error, nullptr);
    if (!decoder_) {
        ended_.store(true, std::memory_order_relaxed);
        return false;
    }
    stb_vorbis_info info = stb_vorbis_get_info(decoder_);
    channels_ = info.channels;
    rate_ = static_cast<int>(info.sample_rate);
    converter_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info.channels),
                                    static_cast<int>(info.sample_rate), device.format,
                                    static_cast<Uint8>(device.channels), device.frequency);
    if (!converter_) {
        Close();
        ended_.store(true, std::memory_order_relaxed);
        return false;
    }
    clip_ = &clip;
    decoded_.resize(static_cast<size_t>(kPieceFrames) * static_cast<size_t>(channels_));
    return true;
}

void OggStream::Fill(uint8_t* out, int bytes) {
    // The converter gives whole sample frames only; a part frame is silence.
    const int frameBytes =
        device_.channels * static_cast<int>(SDL_AUDIO_BITSIZE(device_.format) / 8);
    // For 16-bit stereo a frame is 4 bytes: a request for 4098 gives 4096 here, and the memset
    // below covers the other 2.
    const int wanted = frameBytes > 0 ? bytes - bytes % frameBytes : 0;
    int filled = 0;
    while (filled < wanted && converter_) {
        int ask = wanted - filled;
        if (drained_) ask = static_cast<int>(std::min<int64_t>(ask, lastBytes_ - givenBytes_));
        int got = ask > 0 ? SDL_AudioStreamGet(converter_, out + filled, ask) : 0;
        if (got > 0) {
            filled += got;
            givenBytes_ += got;
            continue;
        }
        // Getting nothing before the drain means the converter needs more input, so another piece
        // is decoded.
        if (got < 0 || drained_) break;
        int frames = stb_vorbis_get_samples_short_interleaved(decoder_, channels_, decoded_.data(),
                                                              static_cast<int>(decoded_.size()));
        if (frames > 0) {
            SDL_AudioStreamPut(converter_, decoded_.data(),
                               frames * channels_ * static_cast<int>(sizeof(short)));
            decodedFrames_ += frames;
        } else if (loop_) {
            // The end joins the start; an empty clip would loop for ever.
            if (stb_vorbis_get_sample_offset(decoder_) <= 0) drained_ = true;
            stb_vorbis_seek_start(decoder_);
        } else {
            // A resampling converter keeps back the clip's last milliseconds, even
            // when flushed: push silence after them, and give out only the clip.
            std::fill(decoded_.begin(), decoded_.end(), short{0});
            SDL_AudioStreamPut(converter_, decoded_.data(),
                               static_cast<int>(decoded_.size() * sizeof(short)));
            SDL_AudioStreamFlush(converter_);
            // Rounded up so that a final part frame is kept: 1000 frames at 48000 Hz make 918.75
            // at 44100, so 919, or 3676 bytes in 16-bit stereo.
            const int64_t deviceFrames =
                (decodedFrames_ * device_.frequency + rate_ - 1) / std::max(rate_, 1);
            lastBytes_ = deviceFrames * frameBytes;
            drained_ = true;
        }
    }
    if (filled < bytes) {
        std::memset(out + filled, device_.format == AUDIO_U8 ? 0x80 : 0, bytes - filled);
        // A clip that ends just as the buffer fills is marked ended by the next call, which finds
        // nothing left to give.
        if (drained_) ended_.store(true, std::memory_order_release);
    }
}

}  // namespace engine
