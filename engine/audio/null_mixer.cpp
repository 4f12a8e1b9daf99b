/*
 * Simulates playback by bookkeeping against the game clock. A clip id is its index in lengths_ and
 * plays_ plus one, which leaves 0 for no clip; a channel id is a plain index into channels_.
 * Running out is not an event: `playing` stays set, and Sounds() works out from the start time
 * whether the clip is still heard.
 */
#include "engine/audio/null_mixer.h"

#include <fmt/format.h>

#include <memory>

#include "engine/app/log.h"
#include "engine/audio/clip_info.h"
#include "engine/time/clock.h"

namespace engine {

ClipId NullMixer::LoadClip(const std::string& file) {
    if (auto it = byFile_.find(file); it != byFile_.end()) return it->second;
    std::string error;
    auto length = ReadClipLength(file, error);
    if (!length) log_.Error(fmt::format("audio clip {}: {}", file, error));
    // A failed load is stored too, with length 0, so asking again finds the id and logs nothing.
    // Both vectors must grow together, since one id indexes them both.
    lengths_.push_back(length.value_or(0.0f));
    plays_.push_back(0);
    ClipId id = static_cast<ClipId>(lengths_.size());
    byFile_.emplace(file, id);
    return id;
}

float NullMixer::ClipLength(ClipId clip) const {
    if (clip <= 0 || clip > static_cast<ClipId>(lengths_.size())) return 0;
    return lengths_[static_cast<size_t>(clip - 1)];
}

ChannelId NullMixer::OpenChannel() {
    // A closed channel whose last clip still plays out is not handed out yet.
    for (size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].open && !Sounds(channels_[i])) {
            // Clears the clip, loop flag and volume left by the previous owner.
            channels_[i] = Channel{};
            channels_[i].open = true;
            return static_cast<ChannelId>(i);
        }
    channels_.push_back(Channel{});
    channels_.back().open = true;
    return static_cast<ChannelId>(channels_.size() - 1);
}

void NullMixer::CloseChannel(ChannelId channel) {
    Channel* c = Get(channel);
    if (!c) return;
    // A one-shot keeps `playing`, so Sounds() still counts it after the close and OpenChannel
    // passes the channel over until it has run out.
    if (c->loop) c->playing = false;
    c->open = false;
}

void NullMixer::Play(ChannelId channel, ClipId clip, float volume, bool loop) {
    auto* c = Get(channel);
    if (!c) return;
    c->clip = clip;
    c->volume = volume;
    c->loop = loop;
    c->playing = true;
    // While paused, Now() gives the moment of the pause, so ResumeAll shifts this start correctly
    // as well.
    c->start = Now();
    if (clip > 0 && clip <= static_cast<ClipId>(plays_.size()))
        ++plays_[static_cast<size_t>(clip - 1)];
}

void NullMixer::Stop(ChannelId channel) {
    if (auto* c = Get(channel)) c->playing = false;
}

void NullMixer::SetVolume(ChannelId channel, float volume) {
    if (auto* c = Get(channel)) c->volume = volume;
}

float NullMixer::Volume(ChannelId channel) const {
    const Channel* c = Get(channel);
    return c ? c->volume : 0.0f;
}

bool NullMixer::IsPlaying(ChannelId channel) const {
    const Channel* c = Get(channel);
    return c && Sounds(*c);
}

void NullMixer::PauseAll() {
    // A second pause must not move pausedAt_, or the time between the two would count as played.
    if (paused_) return;
    paused_ = true;
    pausedAt_ = clock_.time;
}

void NullMixer::ResumeAll() {
    if (!paused_) return;
    paused_ = false;
    // The time spent in the background does not count towards any clip.
    double away = clock_.time - pausedAt_;
    // A clip started at 10, paused at 12 and resumed at 20 gets start 18, so it has still played 2
    // seconds. Closed channels are shifted too, as their one-shots may be playing out.
    for (auto& c : channels_) c.start += away;
}

int NullMixer::PlayCount(ClipId clip) const {
    if (clip <= 0 || clip > static_cast<ClipId>(plays_.size())) return 0;
    return plays_[static_cast<size_t>(clip - 1)];
}

bool NullMixer::Sounding(ClipId clip) const {
    for (const Channel& c : channels_)
        if (c.clip == clip && Sounds(c)) return true;
    return false;
}

bool NullMixer::Sounds(const Channel& c) const {
    if (!c.playing) return false;
    float length = ClipLength(c.clip);
    if (length <= 0) return false;  // silence is over as soon as it starts
    // The end is exclusive: a 2 second clip started at 10 is over at exactly 12.
    return c.loop || Now() - c.start < length;
}

// Gives null for an id out of range or a closed channel, which turns calls from a former owner
// into no-ops. The pointer holds until channels_ grows.
NullMixer::Channel* NullMixer::Get(ChannelId ch) {
    if (ch < 0 || ch >= static_cast<ChannelId>(channels_.size()) ||
        !channels_[static_cast<size_t>(ch)].open)
        return nullptr;
    return &channels_[static_cast<size_t>(ch)];
}

std::unique_ptr<AudioMixer> MakeNullMixer(const Clock& clock, Log& log) {
    return std::make_unique<NullMixer>(clock, log);
}

}  // namespace engine
