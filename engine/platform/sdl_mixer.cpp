#include "engine/platform/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <future>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/app/log.h"

namespace engine {

namespace {

class SdlMixer : public AudioMixer {
  public:
    explicit SdlMixer(Log& log) : log_(log) {}
    ~SdlMixer() override {
        Mix_HaltChannel(-1);
        for (Clip& c : chunks_)
            if (Mix_Chunk* chunk = c.decoded.get().chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Clips decode on threads of their own (a scene's sources ask for theirs as
    // they wake), and the first use of a clip waits for it.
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
        c.decoded = std::async(std::launch::async, [file] {
                        Decoded d;
                        d.chunk = Mix_LoadWAV(file.c_str());  // WAV and Ogg Vorbis alike
                        if (!d.chunk) d.error = Mix_GetError();
                        return d;
                    }).share();
        chunks_.push_back(std::move(c));
        ClipId id = static_cast<ClipId>(chunks_.size());
        byFile_.emplace(file, id);
        return id;
    }

    float ClipLength(ClipId clip) const override {
        Mix_Chunk* c = Chunk(clip);
        if (!c) return 0;
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        float bytesPerSecond =
            static_cast<float>(frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8));
        return bytesPerSecond > 0 ? static_cast<float>(c->alen) / bytesPerSecond : 0;
    }

    ChannelId OpenChannel() override {
        // A closed channel whose last clip still plays out is not handed out yet.
        for (size_t i = 0; i < open_.size(); ++i)
            if (!open_[i] && !waiting_[i].chunk && Mix_Playing(static_cast<int>(i)) == 0) {
                open_[i] = true;
                looping_[i] = false;
                return static_cast<ChannelId>(i);
            }
        open_.push_back(true);
        looping_.push_back(false);
        waiting_.emplace_back();
        Mix_AllocateChannels(static_cast<int>(open_.size()));
        return static_cast<ChannelId>(open_.size() - 1);
    }

    void CloseChannel(ChannelId channel) override {
        if (!Valid(channel)) return;
        const auto i = static_cast<size_t>(channel);
        if (looping_[i]) {
            Mix_HaltChannel(channel);
            waiting_[i] = {};
        }
        open_[i] = false;
    }

    void Play(ChannelId channel, ClipId clip, float volume, bool loop) override {
        if (!Valid(channel)) return;
        Mix_HaltChannel(channel);
        waiting_[static_cast<size_t>(channel)] = {};
        Mix_Chunk* c = Chunk(clip);
        if (!c) return;
        looping_[static_cast<size_t>(channel)] = loop;
        SetVolume(channel, volume);
        // A clip started while the app is away waits, from its start, until it comes back.
        if (paused_)
            waiting_[static_cast<size_t>(channel)] = {c, loop};
        else
            Mix_PlayChannel(channel, c, loop ? -1 : 0);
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
        return Valid(channel) &&
               (waiting_[static_cast<size_t>(channel)].chunk || Mix_Playing(channel) != 0);
    }

    void PauseAll() override {
        paused_ = true;
        Mix_Pause(-1);
    }
    void ResumeAll() override {
        paused_ = false;
        Mix_Resume(-1);
        for (size_t i = 0; i < waiting_.size(); ++i)
            if (Waiting& w = waiting_[i]; w.chunk) {
                Mix_PlayChannel(static_cast<int>(i), w.chunk, w.loop ? -1 : 0);
                w = {};
            }
    }

  private:
    bool Valid(ChannelId c) const {
        return c >= 0 && c < static_cast<ChannelId>(open_.size()) && open_[static_cast<size_t>(c)];
    }
    Mix_Chunk* Chunk(ClipId clip) const {
        if (clip <= 0 || clip > static_cast<ClipId>(chunks_.size())) return nullptr;
        Clip& c = chunks_[static_cast<size_t>(clip - 1)];
        const Decoded& d = c.decoded.get();
        if (!d.chunk && !c.reported) {
            log_.Error(fmt::format("audio clip {}: {}", c.file, d.error));
            c.reported = true;
        }
        return d.chunk;
    }

    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::string error;
    };
    struct Clip {
        std::string file;
        std::shared_future<Decoded> decoded;
        bool reported = false;  // a failed decode is logged once
    };

    Log& log_;
    mutable std::vector<Clip> chunks_;
    std::unordered_map<std::string, ClipId> byFile_;
    std::vector<bool> open_;
    std::vector<bool> looping_;  // per channel: what it played last loops
    struct Waiting {
        Mix_Chunk* chunk = nullptr;
        bool loop = false;
    };
    std::vector<Waiting> waiting_;  // per channel: a clip asked for while paused
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioMixer> MakeSdlMixer(Log& log) {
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
    // SDL reads the CPU's features and picks its sample converters on the
    // first conversion it builds, without a lock: a clip decoding on another
    // thread meanwhile sees half of the features, finds no converter ("No
    // conversion from source format to float available") and stays silent.
    // One conversion built here, before any clip decodes, sets them up.
    SDL_AudioCVT first;
    SDL_BuildAudioCVT(&first, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 2, 44100);
    // SDL_mixer marks a paused channel with the tick count of the pause, and a
    // count of 0 reads as "not paused": never pause in the first millisecond.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    return std::make_unique<SdlMixer>(log);
}

}  // namespace engine
