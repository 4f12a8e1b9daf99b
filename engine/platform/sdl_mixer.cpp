#include "engine/platform/sdl_mixer.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/app/log.h"
#include "engine/assets/assets_on_request.h"
#include "engine/platform/ogg_stream.h"
#include "engine/platform/quiet_alsa.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

namespace {

// What the device plays: 16-bit stereo at 44.1 kHz (SDL converts it for the
// hardware when that differs), mixed in buffers of 1024 frames.
constexpr int kRate = 44100, kChannels = 2, kBufferFrames = 1024;
constexpr AudioFormat kDevice{kRate, AUDIO_S16SYS, kChannels};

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

bool IsOgg(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

// The length in seconds of Ogg Vorbis bytes; nothing when they are not.
std::optional<float> OggLength(const std::vector<unsigned char>& bytes) {
    int error = 0;
    stb_vorbis* v =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) return std::nullopt;
    float length = stb_vorbis_stream_length_in_seconds(v);
    stb_vorbis_close(v);
    return length;
}

// Sound in any of SDL's formats converted whole to the device's.
bool ToDevice(const Uint8* data, size_t bytes, SDL_AudioFormat format, int channels, int rate,
              std::vector<Sint16>& out, std::string& error) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, kDevice.format,
                          kChannels, kRate) < 0) {
        error = SDL_GetError();
        return false;
    }
    cvt.len = static_cast<int>(bytes);
    std::vector<Uint8> work(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), data, bytes);
    cvt.buf = work.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return false;
    }
    const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
    out.resize(converted / sizeof(Sint16));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(Sint16));
    return true;
}

// A clip as it was loaded: decoded whole, or (a long Ogg Vorbis clip) only
// its compressed bytes, decoded as it plays.
struct Sound {
    std::vector<Sint16> pcm;  // device format, interleaved
    std::vector<unsigned char> compressed;
    float length = 0;
    std::string error;
    bool playable() const { return !pcm.empty() || !compressed.empty(); }
};

Sound Decode(const std::string& file, float streamLongerThan) {
    Sound s;
    std::vector<unsigned char> bytes = ReadFile(file, s.error);
    if (bytes.empty()) {
        if (s.error.empty()) s.error = "empty file";
        return s;
    }
    if (IsOgg(bytes)) {
        std::optional<float> length = OggLength(bytes);
        if (!length) {
            s.error = "not a readable Ogg Vorbis file";
            return s;
        }
        if (*length > streamLongerThan) {
            s.compressed = std::move(bytes);
            s.length = *length;
            return s;
        }
        short* samples = nullptr;
        int channels = 0, rate = 0;
        int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                              &channels, &rate, &samples);
        if (frames <= 0) {
            std::free(samples);
            s.error = "not a readable Ogg Vorbis file";
            return s;
        }
        ToDevice(reinterpret_cast<const Uint8*>(samples),
                 static_cast<size_t>(frames) * static_cast<size_t>(channels) * sizeof(short),
                 AUDIO_S16SYS, channels, rate, s.pcm, s.error);
        std::free(samples);
    } else {
        SDL_AudioSpec spec;
        Uint8* data = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                            &spec, &data, &length)) {
            s.error = SDL_GetError();
            return s;
        }
        ToDevice(data, length, spec.format, spec.channels, spec.freq, s.pcm, s.error);
        SDL_FreeWAV(data);
    }
    s.length = static_cast<float>(s.pcm.size() / kChannels) / kRate;
    if (s.pcm.empty() && s.error.empty()) s.error = "no sound in the file";
    return s;
}

class SdlMixer : public AudioMixer {
  public:
    SdlMixer(Log& log, SdlMixerOptions options) : log_(log), options_(std::move(options)) {
        mixed_.resize(kBufferFrames * kChannels);
        streamed_.resize(kBufferFrames * kChannels);
    }
    ~SdlMixer() override {
        if (device_) SDL_CloseAudioDevice(device_);  // the device's thread ends here
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& error) {
        SDL_AudioSpec want{};
        want.freq = kRate;
        want.format = kDevice.format;
        want.channels = kChannels;
        want.samples = kBufferFrames;
        want.callback = [](void* self, Uint8* out, int len) {
            static_cast<SdlMixer*>(self)->Mix(reinterpret_cast<Sint16*>(out),
                                              len / static_cast<int>(sizeof(Sint16)));
        };
        want.userdata = this;
        SDL_AudioSpec got{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
        if (!device_) {
            error = SDL_GetError();
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    // Clips decode in the background (a scene's sources ask for theirs as
    // they wake), and the first use of a clip waits for it. A clip the page
    // fetches on request is asked for here; until it is there it plays as
    // soon as it comes.
    ClipId LoadClip(const std::string& file) override {
        if (auto it = byFile_.find(file); it != byFile_.end()) return it->second;
        const auto id = static_cast<ClipId>(clips_.size() + 1);
        Clip c;
        c.file = file;
        if (SDL_RWops* f = SDL_RWFromFile(file.c_str(), "rb")) {
            SDL_RWclose(f);
            c.sound = Decoding(file);
        } else if (OnRequest(file)) {
            c.fetching = true;
            FetchOnRequest(file, [this, alive = std::weak_ptr<int>(alive_), id](bool ok) {
                if (alive.lock()) Fetched(id, ok);
            });
        } else {  // a missing file is reported at once
            log_.Error(fmt::format("audio clip {}: {}", file, SDL_GetError()));
            c.reported = true;
            c.sound = Task<Sound>::Done({});
        }
        clips_.push_back(std::move(c));
        byFile_.emplace(file, id);
        return id;
    }

    float ClipLength(ClipId clip) const override {
        const Sound* s = Playable(clip);
        return s ? s->length : 0;
    }

    ChannelId OpenChannel() override {
        Lock lock(device_);
        // A closed channel whose last clip still plays out is not handed out yet.
        for (size_t i = 0; i < channels_.size(); ++i)
            if (Channel& c = *channels_[i]; !c.open && !c.sound) {
                c.open = true;
                c.loop = false;
                c.waiting = 0;
                c.volume = 1;
                return static_cast<ChannelId>(i);
            }
        channels_.push_back(std::make_unique<Channel>());
        channels_.back()->open = true;
        return static_cast<ChannelId>(channels_.size() - 1);
    }

    void CloseChannel(ChannelId channel) override {
        if (!Valid(channel)) return;
        Lock lock(device_);
        Channel& c = *channels_[static_cast<size_t>(channel)];
        if (c.loop) c.sound = nullptr;  // a one-shot plays out
        c.waiting = 0;
        c.open = false;
    }

    // While the app is away the device holds, so a clip started then waits at
    // its start until it comes back.
    void Play(ChannelId channel, ClipId clip, float volume, bool loop) override {
        if (!Valid(channel)) return;
        const Sound* s = Playable(clip);
        Channel& c = *channels_[static_cast<size_t>(channel)];
        {
            Lock lock(device_);
            c.sound = nullptr;
            c.volume = std::clamp(volume, 0.0f, 1.0f);
            c.loop = loop;
            c.waiting = Fetching(clip) ? clip : 0;
        }
        if (!s) return;
        // The device no longer reads the channel: its stream starts unlocked.
        if (!s->compressed.empty()) {
            if (!c.stream) c.stream = std::make_unique<OggStream>();
            if (!c.stream->Start(s->compressed, kDevice, loop)) return;
        }
        Lock lock(device_);
        c.loop = loop;
        c.at = 0;
        c.sound = s;
    }

    void Stop(ChannelId channel) override {
        if (!Valid(channel)) return;
        Lock lock(device_);
        channels_[static_cast<size_t>(channel)]->sound = nullptr;
        channels_[static_cast<size_t>(channel)]->waiting = 0;
    }

    void SetVolume(ChannelId channel, float volume) override {
        if (!Valid(channel)) return;
        Lock lock(device_);
        channels_[static_cast<size_t>(channel)]->volume = std::clamp(volume, 0.0f, 1.0f);
    }

    float Volume(ChannelId channel) const override {
        if (!Valid(channel)) return 0;
        Lock lock(device_);
        return channels_[static_cast<size_t>(channel)]->volume;
    }

    bool IsPlaying(ChannelId channel) const override {
        if (!Valid(channel)) return false;
        Lock lock(device_);
        const Channel& c = *channels_[static_cast<size_t>(channel)];
        return c.sound != nullptr || c.waiting != 0;
    }

    void PauseAll() override { SDL_PauseAudioDevice(device_, 1); }
    void ResumeAll() override { SDL_PauseAudioDevice(device_, 0); }

  private:
    struct Clip {
        std::string file;
        Task<Sound> sound;      // not valid while the clip is being fetched
        bool fetching = false;  // asked of the page, not there yet
        bool reported = false;  // a failed decode is logged once
    };
    // Touched by the device's thread: changed only under the device's lock.
    struct Channel {
        bool open = false;
        const Sound* sound = nullptr;  // what plays; null when quiet
        ClipId waiting = 0;            // played while being fetched: starts when it comes
        size_t at = 0;                 // into a decoded clip's samples
        bool loop = false;
        float volume = 1;
        std::unique_ptr<OggStream> stream;  // made on the channel's first long clip
    };
    class Lock {
      public:
        explicit Lock(SDL_AudioDeviceID d) : d_(d) { SDL_LockAudioDevice(d_); }
        ~Lock() { SDL_UnlockAudioDevice(d_); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

      private:
        SDL_AudioDeviceID d_;
    };

    bool Valid(ChannelId c) const {
        return c >= 0 && c < static_cast<ChannelId>(channels_.size()) &&
               channels_[static_cast<size_t>(c)]->open;
    }

    Task<Sound> Decoding(const std::string& file) const {
        return options_.tasks.Start(
            [file, longer = options_.streamLongerThan] { return Decode(file, longer); });
    }

    bool Fetching(ClipId clip) const {
        return clip > 0 && clip <= static_cast<ClipId>(clips_.size()) &&
               clips_[static_cast<size_t>(clip - 1)].fetching;
    }

    // A clip fetched on request has come (or failed to): the channels that
    // were asked to play it start it now.
    void Fetched(ClipId clip, bool ok) {
        Clip& c = clips_[static_cast<size_t>(clip - 1)];
        c.fetching = false;
        if (ok) {
            c.sound = Decoding(c.file);
        } else {
            Sound failed;
            failed.error = "it could not be fetched";
            c.sound = Task<Sound>::Done(std::move(failed));
        }
        for (size_t i = 0; i < channels_.size(); ++i)
            if (const Channel& ch = *channels_[i]; ch.open && ch.waiting == clip)
                Play(static_cast<ChannelId>(i), clip, ch.volume, ch.loop);
    }

    // The clip once loaded; nothing for no clip, one still being fetched or
    // one that failed (logged once).
    const Sound* Playable(ClipId clip) const {
        if (clip <= 0 || clip > static_cast<ClipId>(clips_.size())) return nullptr;
        Clip& c = clips_[static_cast<size_t>(clip - 1)];
        if (c.fetching) return nullptr;
        const Sound& s = c.sound.Get();
        if (s.playable()) return &s;
        if (!c.reported) {
            log_.Error(fmt::format("audio clip {}: {}", c.file, s.error));
            c.reported = true;
        }
        return nullptr;
    }

    // The device's thread: every playing channel summed at its volume.
    void Mix(Sint16* out, int samples) {
        if (static_cast<size_t>(samples) > mixed_.size()) {  // a device that asks for more
            std::memset(out, 0, static_cast<size_t>(samples) * sizeof(Sint16));
            return;
        }
        std::fill(mixed_.begin(), mixed_.begin() + samples, 0);
        for (const auto& channel : channels_) {
            Channel& c = *channel;
            if (!c.sound) continue;
            const auto gain = static_cast<int>(c.volume * 65536.0f + 0.5f);
            if (!c.sound->compressed.empty()) {  // Play made the channel's stream
                c.stream->Fill(reinterpret_cast<uint8_t*>(streamed_.data()),
                               samples * static_cast<int>(sizeof(Sint16)));
                for (int i = 0; i < samples; ++i)
                    mixed_[static_cast<size_t>(i)] +=
                        Scale(streamed_[static_cast<size_t>(i)], gain);
                if (c.stream->ended()) c.sound = nullptr;
                continue;
            }
            const std::vector<Sint16>& pcm = c.sound->pcm;
            for (int i = 0; i < samples;) {
                if (c.at >= pcm.size()) {
                    if (!c.loop) {
                        c.sound = nullptr;
                        break;
                    }
                    c.at = 0;
                }
                const size_t n = std::min(pcm.size() - c.at, static_cast<size_t>(samples - i));
                for (size_t k = 0; k < n; ++k)
                    mixed_[static_cast<size_t>(i) + k] += Scale(pcm[c.at + k], gain);
                c.at += n;
                i += static_cast<int>(n);
            }
        }
        for (int i = 0; i < samples; ++i)
            out[i] = static_cast<Sint16>(std::clamp(mixed_[static_cast<size_t>(i)], -32768, 32767));
        if (options_.heard) options_.heard(out, samples);
    }
    static int Scale(Sint16 sample, int gain) { return (sample * gain) >> 16; }

    Log& log_;
    const SdlMixerOptions options_;
    SDL_AudioDeviceID device_ = 0;
    mutable std::vector<Clip> clips_;
    std::unordered_map<std::string, ClipId> byFile_;
    std::vector<std::unique_ptr<Channel>> channels_;
    std::vector<int> mixed_;        // the device's thread: one buffer summed
    std::vector<Sint16> streamed_;  // the device's thread: one stream's piece
    std::shared_ptr<int> alive_ = std::make_shared<int>();  // for fetches that end after it
};

}  // namespace

std::unique_ptr<AudioMixer> MakeSdlMixer(Log& log, SdlMixerOptions options) {
    QuietAlsaErrors();  // no sound card: our one line below, not the library's screenful
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Info(fmt::format("no audio device ({}); playing silently", SDL_GetError()));
        return nullptr;
    }
    // SDL reads the CPU's features and picks its sample converters on the
    // first conversion it builds, without a lock: a clip decoding on another
    // thread meanwhile would find no converter. One built here, before any
    // clip decodes, sets them up.
    SDL_AudioCVT first;
    SDL_BuildAudioCVT(&first, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 2, 44100);
    auto mixer = std::make_unique<SdlMixer>(log, std::move(options));
    std::string error;
    if (!mixer->Open(error)) {
        log.Info(fmt::format("no audio device ({}); playing silently", error));
        return nullptr;  // the mixer's destructor quits the audio subsystem
    }
    return mixer;
}

}  // namespace engine
