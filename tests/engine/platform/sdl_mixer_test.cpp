#include "engine/platform/sdl_mixer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/log.h"

namespace engine {
namespace {

// What the device is given: the loudest sample over some of its buffers.
class Loudness {
  public:
    void Hear(const Sint16* samples, int count) {
        int loudest = 0;
        for (int i = 0; i < count; ++i) loudest = std::max(loudest, std::abs(int{samples[i]}));
        if (loudest > loudest_) loudest_ = loudest;
        ++heard_;
    }
    // Lets a buffer mixed before the call pass, then listens to `buffers`
    // (some 23 ms each), however late a loaded machine runs the device.
    int Over(int buffers) {
        WaitFor(2);
        loudest_ = 0;
        WaitFor(buffers);
        return loudest_;
    }

    // The loudest sample of whatever buffers the device takes over a while
    // (a paused device takes none).
    int Within(int milliseconds) {
        loudest_ = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return loudest_;
    }

  private:
    void WaitFor(int buffers) {
        const int until = heard_ + buffers;
        for (int i = 0; i < 1000 && heard_ < until; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::atomic<int> loudest_{0}, heard_{0};
};

// The real mixer on SDL's dummy audio driver, which consumes sound in real time.
class PlatformSdlMixer : public ::testing::Test {
  protected:
    void SetUp() override { Open(); }
    void Open(float streamLongerThan = 5.0f) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        log_.echo = false;
        SdlMixerOptions options;
        options.streamLongerThan = streamLongerThan;
        options.heard = [this](const Sint16* samples, int count) { device_.Hear(samples, count); };
        mixer_ = MakeSdlMixer(log_, options);
        ASSERT_NE(mixer_, nullptr) << (log_.lines().empty() ? "" : log_.lines().back().text);
    }
    void TearDown() override { mixer_.reset(); }
    bool EndsWithin(ChannelId c, double seconds) {
        for (int i = 0; i < seconds * 100; ++i) {
            if (!mixer_->IsPlaying(c)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return !mixer_->IsPlaying(c);
    }
    Log log_;
    Loudness device_;
    std::unique_ptr<AudioMixer> mixer_;
};

// The same contract holds for clips decoded whole and for clips streamed as
// they play (here every Ogg Vorbis clip streams).
enum class OggPlay { Decoded, Streamed };

class PlatformSdlMixerClips : public PlatformSdlMixer,
                              public ::testing::WithParamInterface<OggPlay> {
  protected:
    void SetUp() override { Open(GetParam() == OggPlay::Streamed ? 0.0f : 5.0f); }
};

INSTANTIATE_TEST_SUITE_P(Oggs, PlatformSdlMixerClips,
                         ::testing::Values(OggPlay::Decoded, OggPlay::Streamed),
                         [](const ::testing::TestParamInfo<OggPlay>& p) {
                             return p.param == OggPlay::Streamed ? "Streamed" : "Decoded";
                         });

TEST_P(PlatformSdlMixerClips, WavAndOggClipsPlayToTheirEndOrLoopUntilStopped) {
    for (const char* file : {VAULTLINE_FIXTURES "/render/render_beep.wav",
                             VAULTLINE_FIXTURES "/render/render_beep.ogg"}) {
        SCOPED_TRACE(file);
        ClipId clip = mixer_->LoadClip(file);
        EXPECT_EQ(mixer_->LoadClip(file), clip);
        EXPECT_NEAR(mixer_->ClipLength(clip), 0.15f, 0.02f);
        ChannelId a = mixer_->OpenChannel(), b = mixer_->OpenChannel();
        EXPECT_NE(a, b);
        mixer_->Play(a, clip, 0.5f, false);
        mixer_->Play(b, clip, 1, true);
        EXPECT_TRUE(mixer_->IsPlaying(a));
        EXPECT_TRUE(EndsWithin(a, 3));
        EXPECT_TRUE(mixer_->IsPlaying(b)) << "a looping clip goes on";
        mixer_->Stop(b);
        EXPECT_FALSE(mixer_->IsPlaying(b));
        mixer_->CloseChannel(a);
        mixer_->CloseChannel(b);
        EXPECT_EQ(mixer_->OpenChannel(), a) << "closed channels are handed out again";
        mixer_->CloseChannel(a);
    }
}

TEST_P(PlatformSdlMixerClips, PausedClipsStillPlayAndGoOnAfterResume) {
    for (const char* file : {VAULTLINE_FIXTURES "/render/render_beep.wav",
                             VAULTLINE_FIXTURES "/render/render_beep.ogg"}) {
        SCOPED_TRACE(file);
        ClipId clip = mixer_->LoadClip(file);
        ChannelId c = mixer_->OpenChannel();
        mixer_->PauseAll();
        mixer_->Play(c, clip, 1, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_TRUE(mixer_->IsPlaying(c)) << "a clip started while away waits";
        mixer_->ResumeAll();
        EXPECT_TRUE(EndsWithin(c, 3));
        // Paused halfway through a playing, it holds where it is.
        mixer_->Play(c, clip, 1, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        mixer_->PauseAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_TRUE(mixer_->IsPlaying(c));
        mixer_->ResumeAll();
        EXPECT_TRUE(EndsWithin(c, 3));
        mixer_->CloseChannel(c);
    }
}

TEST_P(PlatformSdlMixerClips, AChannelsVolumeAndThePauseReachTheDevice) {
    ClipId clip = mixer_->LoadClip(VAULTLINE_FIXTURES "/render/render_beep.ogg");
    ChannelId c = mixer_->OpenChannel();
    Loudness& device = device_;
    mixer_->Play(c, clip, 1, true);
    const int full = device.Over(12);
    EXPECT_GT(full, 2000) << "the clip is heard";
    mixer_->SetVolume(c, 0.25f);
    EXPECT_NEAR(device.Over(12), full / 4, full / 10);
    mixer_->SetVolume(c, 0);
    EXPECT_EQ(device.Over(8), 0);
    mixer_->SetVolume(c, 1);
    mixer_->PauseAll();
    EXPECT_EQ(device.Within(200), 0) << "a paused channel is quiet";
    mixer_->ResumeAll();
    EXPECT_GT(device.Over(12), 2000);
    mixer_->Stop(c);
    EXPECT_EQ(device.Over(8), 0);
}

TEST_F(PlatformSdlMixer, AClosedChannelPlaysItsOneShotOutButStopsItsLoop) {
    ClipId clip = mixer_->LoadClip(VAULTLINE_FIXTURES "/render/render_beep.wav");
    ChannelId oneShot = mixer_->OpenChannel(), loop = mixer_->OpenChannel();
    mixer_->Play(oneShot, clip, 1, false);
    mixer_->Play(loop, clip, 1, true);
    mixer_->CloseChannel(oneShot);
    mixer_->CloseChannel(loop);
    EXPECT_FALSE(mixer_->IsPlaying(oneShot)) << "a closed channel is nobody's";
    ChannelId next = mixer_->OpenChannel();
    EXPECT_EQ(next, loop) << "the loop stopped, its channel is free";
    ChannelId other = mixer_->OpenChannel();
    EXPECT_NE(other, oneShot) << "still playing out";
    mixer_->CloseChannel(other);
    bool freed = false;  // once played out, it is handed out again
    for (int i = 0; i < 300 && !freed; ++i) {
        ChannelId c = mixer_->OpenChannel();
        freed = c == oneShot;
        if (!freed) {
            mixer_->CloseChannel(c);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    EXPECT_TRUE(freed);
}

TEST_F(PlatformSdlMixer, AMissingFileIsOneErrorAndASilentClip) {
    ClipId clip = mixer_->LoadClip("/nonexistent/clip.ogg");
    EXPECT_EQ(mixer_->LoadClip("/nonexistent/clip.ogg"), clip);
    EXPECT_EQ(log_.Count("/nonexistent/clip.ogg"), 1);
    EXPECT_EQ(mixer_->ClipLength(clip), 0);
    ChannelId c = mixer_->OpenChannel();
    mixer_->Play(c, clip, 1, true);
    EXPECT_FALSE(mixer_->IsPlaying(c));
    // Channels never opened are no channels.
    mixer_->Play(42, clip, 1, false);
    EXPECT_FALSE(mixer_->IsPlaying(42));
}

// The first clips of a run decode on threads of their own, all at once. SDL
// sets up its sample converters on the first conversion, unguarded; a race
// there lost a clip in about one start in five. Only a fresh process starts
// with SDL untouched, so each try is a child process of its own.
TEST(PlatformSdlMixerStart, ClipsDecodedAllAtOnceInAFreshProcessAllLoad) {
    namespace fs = std::filesystem;
    // One folder per test process: another checkout running this test at the
    // same time would otherwise remove the clips from under this one.
    const fs::path dir =
        fs::temp_directory_path() / ("vaultline_mixer_start_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::vector<std::string> files;
    for (int i = 0; i < 8; ++i)  // each its own file, so each decodes on its own thread
        for (const char* kind : {"wav", "ogg"}) {
            fs::path copy = dir / ("beep" + std::to_string(i) + "." + kind);
            fs::copy_file(
                fs::path(VAULTLINE_FIXTURES) / "render" / ("render_beep." + std::string(kind)),
                copy, fs::copy_options::overwrite_existing);
            files.push_back(copy.string());
        }
    const int tries = 40;
    int lost = 0;
    for (int t = 0; t < tries; ++t) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            Log log;
            log.echo = false;
            auto mixer = MakeSdlMixer(log);
            if (!mixer) _exit(2);
            std::vector<ClipId> clips;
            for (const auto& f : files) clips.push_back(mixer->LoadClip(f));
            int failed = 0;
            for (ClipId c : clips) failed += mixer->ClipLength(c) > 0 ? 0 : 1;
            mixer.reset();
            _exit(failed ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 2) << "no audio device in the child";
        lost += WEXITSTATUS(status);
    }
    fs::remove_all(dir);
    EXPECT_EQ(lost, 0) << lost << " of " << tries << " starts lost a clip";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Without a sound card the game says so in one line of its own; ALSA's own
// screenful of errors is not printed. (On a machine with a sound card the
// device opens and there is nothing to see.)
TEST(PlatformNoSoundCard, OneLineSaysThereIsNoSound) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "alsa", SDL_HINT_OVERRIDE);
    Log log;
    log.echo = false;
    ::testing::internal::CaptureStderr();
    auto mixer = MakeSdlMixer(log, {});
    const std::string printed = ::testing::internal::GetCapturedStderr();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (mixer) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no audio device")) << log.lines().back().text;
}

}  // namespace
}  // namespace engine
