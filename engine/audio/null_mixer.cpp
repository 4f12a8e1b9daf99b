#include <fmt/format.h>

#include <unordered_map>
#include <vector>

#include "engine/app/log.h"
#include "engine/audio/clip_info.h"
#include "engine/audio/mixer.h"
#include "engine/time/clock.h"

namespace engine {

namespace {

// Keeps what each channel plays and when it started, and ends a clip that
// does not loop once its length of game time has passed. Makes no sound.
class NullMixer : public AudioMixer {
  public:
    NullMixer(const Clock& clock, Log& log) : clock_(clock), log_(log) {}

    ClipId LoadClip(const std::string& file) override {
        if (auto it = byFile_.find(file); it != byFile_.end()) return it->second;
        std::string error;
        auto length = ReadClipLength(file, error);
        if (!length) log_.Error(fmt::format("audio clip {}: {}", file, error));
        lengths_.push_back(length.value_or(0.0f));
        ClipId id = static_cast<ClipId>(lengths_.size());
        byFile_.emplace(file, id);
        return id;
    }

    float ClipLength(ClipId clip) const override {
        if (clip <= 0 || clip > static_cast<ClipId>(lengths_.size())) return 0;
        return lengths_[static_cast<size_t>(clip - 1)];
    }

    ChannelId OpenChannel() override {
        for (size_t i = 0; i < channels_.size(); ++i)
            if (!channels_[i].open) {
                channels_[i] = Channel{};
                channels_[i].open = true;
                return static_cast<ChannelId>(i);
            }
        channels_.push_back(Channel{});
        channels_.back().open = true;
        return static_cast<ChannelId>(channels_.size() - 1);
    }

    void CloseChannel(ChannelId channel) override {
        if (auto* c = Get(channel)) *c = Channel{};
    }

    void Play(ChannelId channel, ClipId clip, float volume, bool loop) override {
        auto* c = Get(channel);
        if (!c) return;
        c->clip = clip;
        c->volume = volume;
        c->loop = loop;
        c->playing = true;
        c->start = Now();
    }

    void Stop(ChannelId channel) override {
        if (auto* c = Get(channel)) c->playing = false;
    }

    void SetVolume(ChannelId channel, float volume) override {
        if (auto* c = Get(channel)) c->volume = volume;
    }

    float Volume(ChannelId channel) const override {
        const Channel* c = Get(channel);
        return c ? c->volume : 0.0f;
    }

    bool IsPlaying(ChannelId channel) const override {
        const Channel* c = Get(channel);
        if (!c || !c->playing) return false;
        float length = ClipLength(c->clip);
        if (length <= 0) return false;  // silence is over as soon as it starts
        return c->loop || Now() - c->start < length;
    }

    void PauseAll() override {
        if (paused_) return;
        paused_ = true;
        pausedAt_ = clock_.time;
    }

    void ResumeAll() override {
        if (!paused_) return;
        paused_ = false;
        // The time spent in the background does not count towards any clip.
        double away = clock_.time - pausedAt_;
        for (auto& c : channels_) c.start += away;
    }

  private:
    struct Channel {
        bool open = false;
        bool playing = false;
        bool loop = false;
        ClipId clip = 0;
        float volume = 1;
        double start = 0;
    };

    double Now() const { return paused_ ? pausedAt_ : clock_.time; }
    Channel* Get(ChannelId ch) {
        if (ch < 0 || ch >= static_cast<ChannelId>(channels_.size()) ||
            !channels_[static_cast<size_t>(ch)].open)
            return nullptr;
        return &channels_[static_cast<size_t>(ch)];
    }
    const Channel* Get(ChannelId ch) const { return const_cast<NullMixer*>(this)->Get(ch); }

    const Clock& clock_;
    Log& log_;
    std::unordered_map<std::string, ClipId> byFile_;
    std::vector<float> lengths_;
    std::vector<Channel> channels_;
    bool paused_ = false;
    double pausedAt_ = 0;
};

}  // namespace

std::unique_ptr<AudioMixer> MakeNullMixer(const Clock& clock, Log& log) {
    return std::make_unique<NullMixer>(clock, log);
}

}  // namespace engine
