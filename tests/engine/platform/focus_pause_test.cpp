/*
 * Feeds hand-made pump results to a FocusPause and checks what reaches the engine's input and
 * mixer. Going away pauses the sound and either presses Escape or runs the callback it was given;
 * coming back resumes the sound and leaves the keys alone. FocusPause remembers whether it is
 * already away, so repeated reports in either direction change nothing.
 */
#include "engine/platform/focus_pause.h"

#include <gtest/gtest.h>

#include "engine/app/engine.h"
#include "engine/audio/mixer.h"
#include "engine/platform/input_pump.h"

namespace engine {
namespace {

// Counts through pointers because the engine takes ownership of the mixer, while the test still
// needs to read the totals from its own locals.
class CountingMixer : public AudioMixer {
  public:
    int* pauses;
    int* resumes;
    CountingMixer(int* p, int* r) : pauses(p), resumes(r) {}
    ClipId LoadClip(const std::string&) override { return 0; }
    float ClipLength(ClipId) const override { return 0; }
    ChannelId OpenChannel() override { return -1; }
    void CloseChannel(ChannelId) override {}
    void Play(ChannelId, ClipId, float, bool) override {}
    void Stop(ChannelId) override {}
    void SetVolume(ChannelId, float) override {}
    float Volume(ChannelId) const override { return 0; }
    bool IsPlaying(ChannelId) const override { return false; }
    void PauseAll() override { ++*pauses; }
    void ResumeAll() override { ++*resumes; }
};

TEST(PlatformFocusPause, LosingTheScreenPressesEscapeOnceAndHoldsTheSoundUntilItComesBack) {
    Engine engine;
    int pauses = 0, resumes = 0;
    engine.SetMixer(std::make_unique<CountingMixer>(&pauses, &resumes));
    FocusPause focus;
    PumpResult lost;
    lost.wentAway = true;
    focus.Update(lost, engine, nullptr);
    EXPECT_TRUE(engine.input.GetKeyDown(Key::Escape));
    // Ends the frame of the first press, so the check below sees Escape down only if the second
    // report presses it again.
    engine.input.BeginFrame();
    // Focus lost and the app sent to the background: still one pause.
    focus.Update(lost, engine, nullptr);
    EXPECT_FALSE(engine.input.GetKeyDown(Key::Escape));
    EXPECT_EQ(pauses, 1);

    PumpResult back;
    back.cameBack = true;
    focus.Update(back, engine, nullptr);
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(engine.input.GetKeyDown(Key::Escape)) << "the race does not resume by itself";
    focus.Update(back, engine, nullptr);
    EXPECT_EQ(resumes, 1);

    // A game that pauses its own way gets the call instead of the key.
    int calls = 0;
    // A new loss after a return counts afresh, so pauses goes from 1 to 2: the callback replaces
    // the key, not the holding of the sound.
    focus.Update(lost, engine, [&](Engine&) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(engine.input.GetKeyDown(Key::Escape));
    EXPECT_EQ(pauses, 2);
}

}  // namespace
}  // namespace engine
