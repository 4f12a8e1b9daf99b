#pragma once
// The mixer of headless runs and tests: keeps what each channel plays and
// when it started, and ends a clip that does not loop once its length of game
// time has passed. Makes no sound, but tells what has been played.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/time/clock.h"

namespace engine {

class NullMixer : public AudioMixer {
  public:
    NullMixer(const Clock& clock, Log& log) : clock_(clock), log_(log) {}

    ClipId LoadClip(const std::string& file) override;
    float ClipLength(ClipId clip) const override;
    ChannelId OpenChannel() override;
    void CloseChannel(ChannelId channel) override;
    void Play(ChannelId channel, ClipId clip, float volume, bool loop) override;
    void Stop(ChannelId channel) override;
    void SetVolume(ChannelId channel, float volume) override;
    float Volume(ChannelId channel) const override;
    bool IsPlaying(ChannelId channel) const override;
    void PauseAll() override;
    void ResumeAll() override;

    // How often the clip was started, on any channel.
    int PlayCount(ClipId clip) const;
    // Some channel plays the clip now, whether its source is still there or not.
    bool Sounding(ClipId clip) const;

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
    bool Sounds(const Channel& c) const;
    Channel* Get(ChannelId ch);
    const Channel* Get(ChannelId ch) const { return const_cast<NullMixer*>(this)->Get(ch); }

    const Clock& clock_;
    Log& log_;
    std::unordered_map<std::string, ClipId> byFile_;
    std::vector<float> lengths_;
    std::vector<int> plays_;  // per clip
    std::vector<Channel> channels_;
    bool paused_ = false;
    double pausedAt_ = 0;
};

}  // namespace engine
