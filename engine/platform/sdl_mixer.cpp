#include "engine/platform/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/app/log.h"
#include "engine/platform/ogg_stream.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

namespace {

// A streamed clip plays on its channel as this much silence, looped, which
// the channel's effect overwrites with the clip: SDL_mixer then applies the
// channel's volume and pause to it as to any other clip.
constexpr int kSilenceBytes = 16384;

// SDL_mixer's effect hook: the device asks the channel for `len` bytes.
void FillFromStream(int /*channel*/, void* stream, int len, void* udata) {
    static_cast<OggStream*>(udata)->Fill(static_cast<uint8_t*>(stream), len);
}

// The clip's file, read whole. Empty (with `error`) when it cannot be read.
std::vector<unsigned char> ReadFile(const std::string& file, std::string& error) {
    std::vector<unsigned char> bytes;
    SDL_RWops* f = SDL_RWFromFile(file.c_str(), "rb");
    if (!f) {
        error = SDL_GetError();
        return bytes;
    }
    Sint64 size = SDL_RWsize(f);
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        if (SDL_RWread(f, bytes.data(), 1, bytes.size()) != bytes.size()) {
            error = SDL_GetError();
            bytes.clear();
        }
    }
    SDL_RWclose(f);
    return bytes;
}

// The length in seconds of Ogg Vorbis bytes; nothing when they are not.
std::optional<float> OggLength(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return std::nullopt;
    int error = 0;
    stb_vorbis* v =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) return std::nullopt;
    float length = stb_vorbis_stream_length_in_seconds(v);
    stb_vorbis_close(v);
    return length;
}

class SdlMixer : public AudioMixer {
  public:
    SdlMixer(Log& log, float streamLongerThan) : log_(log), streamLongerThan_(streamLongerThan) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        device_ = {frequency, format, channels};
        silence_ = Mix_QuickLoad_RAW(silenceBytes_.data(), kSilenceBytes);
    }
    ~SdlMixer() override {
        Mix_HaltChannel(-1);  // also takes the streams' effects off their channels
        for (Clip& c : chunks_)
            if (Mix_Chunk* chunk = c.decoded.get().chunk) Mix_FreeChunk(chunk);
        if (silence_) Mix_FreeChunk(silence_);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Clips decode on threads of their own (a scene's sources ask for theirs as
    // they wake), and the first use of a clip waits for it. An Ogg Vorbis clip
    // longer than `streamLongerThan_` (the music) keeps only its compressed
    // bytes and is decoded as it plays.
    ClipId LoadClip(const std::string& file) override {
        if (auto it = byFile_.find(file); it != byFile_.end()) return it->second;
        Clip c;
        c.file = file;
        if (SDL_RWops* f = SDL_RWFromFile(file.c_str(), "rb")) {
            SDL_RWclose(f);
        } else {  // a missing file is reported at once
            log_.Error(fmt::format("audio clip {}: {}", file, SDL_GetError()));
            c.reported = true;
            std::promise<Decoded> none;
            none.set_value({});
            c.decoded = none.get_future().share();
            chunks_.push_back(std::move(c));
            byFile_.emplace(file, static_cast<ClipId>(chunks_.size()));
            return static_cast<ClipId>(chunks_.size());
        }
        c.decoded = std::async(std::launch::async, [file, streamLongerThan = streamLongerThan_] {
                        Decoded d;
                        std::vector<unsigned char> bytes = ReadFile(file, d.error);
                        if (bytes.empty()) {
                            if (d.error.empty()) d.error = "empty file";
                            return d;
                        }
                        if (std::optional<float> length = OggLength(bytes);
                            length && *length > streamLongerThan) {
                            d.compressed = std::move(bytes);
                            d.streamedLength = *length;
                            return d;
                        }
                        // WAV and Ogg Vorbis alike, decoded whole.
                        d.chunk = Mix_LoadWAV_RW(
                            SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
                        if (!d.chunk) d.error = Mix_GetError();
                        return d;
                    }).share();
        chunks_.push_back(std::move(c));
        ClipId id = static_cast<ClipId>(chunks_.size());
        byFile_.emplace(file, id);
        return id;
    }

    float ClipLength(ClipId clip) const override {
        const Decoded* d = Playable(clip);
        if (!d) return 0;
        if (!d->chunk) return d->streamedLength;
        float bytesPerSecond = static_cast<float>(device_.frequency * device_.channels *
                                                  (SDL_AUDIO_BITSIZE(device_.format) / 8));
        return bytesPerSecond > 0 ? static_cast<float>(d->chunk->alen) / bytesPerSecond : 0;
    }

    ChannelId OpenChannel() override {
        auto free = std::find(open_.begin(), open_.end(), false);
        if (free == open_.end()) {
            open_.push_back(true);
            waiting_.emplace_back();
            streams_.emplace_back();
            Mix_AllocateChannels(static_cast<int>(open_.size()));
            return static_cast<ChannelId>(open_.size() - 1);
        }
        *free = true;
        return static_cast<ChannelId>(free - open_.begin());
    }

    void CloseChannel(ChannelId channel) override {
        if (!Valid(channel)) return;
        Mix_HaltChannel(channel);
        waiting_[static_cast<size_t>(channel)] = {};
        open_[static_cast<size_t>(channel)] = false;
    }

    void Play(ChannelId channel, ClipId clip, float volume, bool loop) override {
        if (!Valid(channel)) return;
        Mix_HaltChannel(channel);
        waiting_[static_cast<size_t>(channel)] = {};
        const Decoded* d = Playable(clip);
        if (!d) return;
        SetVolume(channel, volume);
        // A clip started while the app is away waits, from its start, until it comes back.
        if (paused_)
            waiting_[static_cast<size_t>(channel)] = {d, loop};
        else
            Start(channel, *d, loop);
    }

    void Stop(ChannelId channel) override {
        if (!Valid(channel)) return;
        Mix_HaltChannel(channel);
        waiting_[static_cast<size_t>(channel)] = {};
    }

    void SetVolume(ChannelId channel, float volume) override {
        if (Valid(channel))
            Mix_Volume(channel,
                       static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
    }

    float Volume(ChannelId channel) const override {
        return Valid(channel) ? static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME : 0.0f;
    }

    bool IsPlaying(ChannelId channel) const override {
        // A paused channel still counts: its clip goes on when the app comes back.
        if (!Valid(channel)) return false;
        const auto i = static_cast<size_t>(channel);
        if (waiting_[i].clip) return true;
        if (Mix_Playing(channel) == 0) return false;
        // A streamed clip that has run out leaves its channel playing silence.
        return !(Mix_GetChunk(channel) == silence_ && streams_[i] && streams_[i]->ended());
    }

    void PauseAll() override {
        paused_ = true;
        Mix_Pause(-1);
    }
    void ResumeAll() override {
        paused_ = false;
        Mix_Resume(-1);
        for (size_t i = 0; i < waiting_.size(); ++i)
            if (Waiting& w = waiting_[i]; w.clip) {
                Start(static_cast<ChannelId>(i), *w.clip, w.loop);
                w = {};
            }
    }

  private:
    bool Valid(ChannelId c) const {
        return c >= 0 && c < static_cast<ChannelId>(open_.size()) && open_[static_cast<size_t>(c)];
    }
    struct Decoded {
        Mix_Chunk* chunk = nullptr;             // a short clip, decoded whole
        std::vector<unsigned char> compressed;  // or a long one, streamed from these
        float streamedLength = 0;
        std::string error;
    };

    // The clip once loaded; nothing for no clip or one that failed (logged once).
    const Decoded* Playable(ClipId clip) const {
        if (clip <= 0 || clip > static_cast<ClipId>(chunks_.size())) return nullptr;
        Clip& c = chunks_[static_cast<size_t>(clip - 1)];
        const Decoded& d = c.decoded.get();
        if (d.chunk || !d.compressed.empty()) return &d;
        if (!c.reported) {
            log_.Error(fmt::format("audio clip {}: {}", c.file, d.error));
            c.reported = true;
        }
        return nullptr;
    }

    // Plays on a quiet channel (its effects, and so its stream, are off it).
    void Start(ChannelId channel, const Decoded& d, bool loop) {
        if (d.chunk) {
            Mix_PlayChannel(channel, d.chunk, loop ? -1 : 0);
            return;
        }
        std::unique_ptr<OggStream>& stream = streams_[static_cast<size_t>(channel)];
        if (!stream) stream = std::make_unique<OggStream>();
        if (!silence_ || !stream->Start(d.compressed, device_, loop)) return;
        // Playing a clip on a quiet channel keeps its effects; halting it drops them.
        if (Mix_RegisterEffect(channel, FillFromStream, nullptr, stream.get()) == 0) return;
        if (Mix_PlayChannel(channel, silence_, -1) < 0) Mix_UnregisterAllEffects(channel);
    }
    struct Clip {
        std::string file;
        std::shared_future<Decoded> decoded;
        bool reported = false;  // a failed decode is logged once
    };

    Log& log_;
    const float streamLongerThan_;
    AudioFormat device_;
    std::vector<Uint8> silenceBytes_ = std::vector<Uint8>(kSilenceBytes, 0);
    Mix_Chunk* silence_ = nullptr;
    mutable std::vector<Clip> chunks_;
    std::unordered_map<std::string, ClipId> byFile_;
    std::vector<bool> open_;
    struct Waiting {
        const Decoded* clip = nullptr;
        bool loop = false;
    };
    std::vector<Waiting> waiting_;                     // per channel: a clip asked for while paused
    std::vector<std::unique_ptr<OggStream>> streams_;  // per channel, made on its first stream
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioMixer> MakeSdlMixer(Log& log, float streamLongerThan) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Info(fmt::format("no audio device ({}); playing silently", SDL_GetError()));
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log.Info(fmt::format("no audio device ({}); playing silently", Mix_GetError()));
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(0);
    // SDL_mixer marks a paused channel with the tick count of the pause, and a
    // count of 0 reads as "not paused": never pause in the first millisecond.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    return std::make_unique<SdlMixer>(log, streamLongerThan);
}

}  // namespace engine
