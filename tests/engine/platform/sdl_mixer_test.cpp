#include "engine/platform/sdl_mixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/app/log.h"

namespace engine {
namespace {

// The real mixer on SDL's dummy audio driver, which consumes sound in real time.
class PlatformSdlMixer : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        log_.echo = false;
        mixer_ = MakeSdlMixer(log_);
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
    std::unique_ptr<AudioMixer> mixer_;
};

TEST_F(PlatformSdlMixer, WavAndOggClipsPlayToTheirEndOrLoopUntilStopped) {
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

TEST_F(PlatformSdlMixer, PausedClipsStillPlayAndGoOnAfterResume) {
    ClipId clip = mixer_->LoadClip(VAULTLINE_FIXTURES "/render/render_beep.wav");
    ChannelId c = mixer_->OpenChannel();
    mixer_->PauseAll();
    mixer_->Play(c, clip, 1, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(mixer_->IsPlaying(c)) << "a clip started while away waits";
    mixer_->ResumeAll();
    EXPECT_TRUE(EndsWithin(c, 3));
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

}  // namespace
}  // namespace engine
