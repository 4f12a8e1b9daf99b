#pragma once
// The mixer behind audio sources. Clips are loaded once per file and
// played on channels; each audio source owns one channel. Headless runs use
// the null mixer, which keeps track of what plays (and for how long) without
// making a sound; the windowed build plays through the audio device.
#include <memory>
#include <string>

namespace engine {

class Log;
struct Clock;

// A loaded clip; 0 is "no clip" (a missing or unreadable file).
using ClipId = int;
// A channel handed out by OpenChannel; -1 is "no channel".
using ChannelId = int;

// The player silences music and sound effects apart.
enum class AudioGroup { Effects = 0, Music = 1, Count };

class AudioMixer {
  public:
    virtual ~AudioMixer() = default;

    // Loads a clip file (WAV or Ogg Vorbis; the caller joins engine.assetRoot
    // and the asset path) once; later calls with the same file return the same
    // id. A missing or unreadable file logs one error line and gives a silent
    // clip of length 0 (its id is still stable, so the error is not repeated).
    virtual ClipId LoadClip(const std::string& file) = 0;
    // The clip's length in seconds (0 for a silent clip).
    virtual float ClipLength(ClipId clip) const = 0;

    // A channel of its own for a source; closed when the source goes away.
    // Closing stops a looping clip, but a clip that does not loop plays out
    // (a channel is handed out again only once it is quiet). A closed channel
    // takes no more calls: to its old owner it reads as not playing.
    virtual ChannelId OpenChannel() = 0;
    virtual void CloseChannel(ChannelId channel) = 0;

    // Plays the clip on the channel from its start, replacing what played there.
    virtual void Play(ChannelId channel, ClipId clip, float volume, bool loop) = 0;
    virtual void Stop(ChannelId channel) = 0;
    virtual void SetVolume(ChannelId channel, float volume) = 0;  // 0..1
    virtual float Volume(ChannelId channel) const = 0;            // as last set
    // True from Play until Stop, or until a clip that does not loop has run out
    // (time spent paused does not count).
    virtual bool IsPlaying(ChannelId channel) const = 0;

    // Everything holds while the app is in the background, and goes on after;
    // a paused channel still counts as playing.
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;

    // A muted group's sources play on at volume 0 (they keep their own
    // volume for when it is heard again). Held for the whole run, so it
    // holds across scenes.
    void SetGroupMuted(AudioGroup group, bool muted) { muted_[static_cast<size_t>(group)] = muted; }
    bool GroupMuted(AudioGroup group) const { return muted_[static_cast<size_t>(group)]; }

  private:
    bool muted_[static_cast<size_t>(AudioGroup::Count)] = {};
};

// The null mixer reads each clip's length from its file's header and ends a
// clip that does not loop once that much game time (`clock.time`) has passed;
// load errors go to `log`. Both must outlive it.
std::unique_ptr<AudioMixer> MakeNullMixer(const Clock& clock, Log& log);

}  // namespace engine
