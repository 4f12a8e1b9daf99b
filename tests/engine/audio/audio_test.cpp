/*
 * Checks sound playback against simulated time. The fixture writes small clips into a temporary
 * folder, points the engine's asset root there and lets AudioSource components play them. A
 * source's calls go to RecordingMixer, which notes the volume and passes them on to a null mixer
 * built on the engine's clock, so a clip ends only as Engine::Tick moves time forward. The engine
 * owns the mixer while the tests keep a plain pointer to it, so it has to stay installed for the
 * whole test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/app/engine.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_info.h"
#include "engine/audio/mixer.h"
#include "engine/audio/null_mixer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A 16-bit mono PCM WAV of `seconds` of silence, with an extra chunk before
// the data as some tools write.
void WriteWav(const fs::path& file, int rate, float seconds) {
    // WAV numbers are little-endian, so the lowest byte goes out first whatever the host's own
    // order: 8000 becomes 40 1f 00 00.
    auto u32 = [](std::ofstream& o, uint32_t v) {
        for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [](std::ofstream& o, uint16_t v) {
        o.put(static_cast<char>(v & 0xff));
        o.put(static_cast<char>(v >> 8));
    };
    // Two bytes per sample: 8000 Hz for 0.5 s gives 4000 samples and 8000 bytes. The cast drops a
    // part sample before doubling, so the size stays even.
    uint32_t data = static_cast<uint32_t>(rate * seconds) * 2;
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    // Counts everything after this field: 4 bytes of WAVE, 24 of the fmt chunk, 12 of LIST and 8
    // of the data header make 48, plus the samples. Adding or removing a chunk must change this
    // sum.
    u32(o, 36 + 12 + data);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);                                // PCM
    u16(o, 1);                                // mono
    u32(o, static_cast<uint32_t>(rate));      // sample rate
    u32(o, static_cast<uint32_t>(rate * 2));  // byte rate
    u16(o, 2);
    u16(o, 16);
    // A reader has to step over this chunk by its size; one that takes data to sit at offset 36
    // would go wrong.
    o.write("LIST", 4);
    u32(o, 4);
    o.write("INFO", 4);
    o.write("data", 4);
    u32(o, data);
    for (uint32_t i = 0; i < data; ++i) o.put(0);
}

// Passes everything to the null mixer and remembers the last volume per channel.
struct RecordingMixer : AudioMixer {
    std::unique_ptr<AudioMixer> inner;
    // Holds what was last passed to Play or SetVolume. Entries stay after a channel closes, until
    // the channel's next user overwrites them.
    std::map<ChannelId, float> volumes;
    explicit RecordingMixer(std::unique_ptr<AudioMixer> m) : inner(std::move(m)) {}
    NullMixer& null() const { return dynamic_cast<NullMixer&>(*inner); }
    ClipId LoadClip(const std::string& f) override { return inner->LoadClip(f); }
    float ClipLength(ClipId c) const override { return inner->ClipLength(c); }
    ChannelId OpenChannel() override { return inner->OpenChannel(); }
    void CloseChannel(ChannelId c) override { inner->CloseChannel(c); }
    void Play(ChannelId c, ClipId clip, float v, bool loop) override {
        volumes[c] = v;
        inner->Play(c, clip, v, loop);
    }
    void Stop(ChannelId c) override { inner->Stop(c); }
    void SetVolume(ChannelId c, float v) override {
        volumes[c] = v;
        inner->SetVolume(c, v);
    }
    float Volume(ChannelId c) const override { return inner->Volume(c); }
    bool IsPlaying(ChannelId c) const override { return inner->IsPlaying(c); }
    void PauseAll() override { inner->PauseAll(); }
    void ResumeAll() override { inner->ResumeAll(); }
};

struct AudioTest : ::testing::Test {
    Engine engine;
    fs::path root;
    RecordingMixer* mixer = nullptr;
    void SetUp() override {
        engine.log.echo = false;
        // The test's name keeps the folders of different tests apart. A parameterised test has a
        // slash in its name, so its root is one level deeper.
        root = fs::temp_directory_path() /
               ("vaultline_audio_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(root / "sounds");
        WriteWav(root / "sounds/click.wav", 8000, 0.5f);
        std::ofstream(root / "sounds/noise.wav") << "not a sound at all";
        engine.assetRoot = root.string();
        auto m = std::make_unique<RecordingMixer>(MakeNullMixer(engine.clock, engine.log));
        mixer = m.get();
        engine.SetMixer(std::move(m));
        engine.NewScene();
    }
    void TearDown() override { fs::remove_all(root); }
    AudioSource* Source(const char* clip, bool loop = false) {
        auto* s = engine.activeScene()->CreateNode("Sound")->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }
    // Runs whole 60 Hz frames, rounded to the nearest so that float error cannot drop one: 0.3 s
    // gives 18 ticks and 0.25 s gives 15.
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) engine.Tick(1.0f / 60);
    }
};

TEST_F(AudioTest, ClipLengthComesFromTheHeader) {
    std::string error;
    auto len = ReadClipLength((root / "sounds/click.wav").string(), error);
    ASSERT_TRUE(len);
    EXPECT_FLOAT_EQ(*len, 0.5f);
    struct Bad {
        const char* file;
        const char* bytes;
        const char* why;
    };
    // Null bytes mean that no file is written, which makes the missing-file case.
    for (Bad b :
         {Bad{"noise.wav", "not a sound at all", "neither WAV nor Ogg Vorbis"},
          Bad{"broken.ogg", "OggS and then nothing sensible", "Ogg Vorbis"},
          Bad{"short.wav", "RIFF", "too short"}, Bad{"gone.wav", nullptr, "no such file"}}) {
        SCOPED_TRACE(b.file);
        if (b.bytes) std::ofstream(root / b.file) << b.bytes;
        error.clear();
        EXPECT_FALSE(ReadClipLength((root / b.file).string(), error));
        EXPECT_NE(error.find(b.why), std::string::npos) << error;
    }
}

TEST_F(AudioTest, APlayedClipEndsAfterItsLengthAndRestartsFromTheBeginning) {
    auto* s = Source("sounds/click.wav");
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.3f);
    s->Play();  // from the start again: another whole half second
    Seconds(0.3f);
    EXPECT_TRUE(s->isPlaying());
    // Now 0.55 s after the second Play, past the clip's 0.5 s. The check before came 0.6 s after
    // the first Play, so only a real restart could still be sounding.
    Seconds(0.25f);
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    auto* music = Source("sounds/click.wav", true);
    music->Play();
    Seconds(2);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NE(music->channel(), s->channel());  // one channel per source
    music->node().SetActive(false);             // switched off, it stops
    EXPECT_FALSE(music->isPlaying());
}

// How a playing source goes: switched off, or away on its own or with its scene.
enum class Goes { SwitchedOff, Destroyed, WithItsScene };
struct GoneCase {
    const char* name;
    Goes goes;
    bool loop;
    bool playsOut;
};

class SourceGone : public AudioTest, public ::testing::WithParamInterface<GoneCase> {};

// The click of a button that replaces the scene is heard whole; music stops.
TEST_P(SourceGone, AOneShotPlaysOutAndALoopStops) {
    const GoneCase& c = GetParam();
    // Lets the test ask about the clip after its source has gone. Sounding sees the source's play
    // only if both loads yield the same id.
    const ClipId clip = mixer->LoadClip((root / "sounds/click.wav").string());
    auto* s = Source("sounds/click.wav", c.loop);
    s->Play();
    // Read now, because s may be destroyed below and must not be touched after that.
    const ChannelId used = s->channel();
    Seconds(0.1f);
    switch (c.goes) {
        case Goes::SwitchedOff:
            s->node().SetActive(false);
            break;
        case Goes::Destroyed:
            engine.activeScene()->Destroy(&s->node());
            break;
        case Goes::WithItsScene:
            engine.NewScene("Next");
            break;
    }
    // Destroy takes effect at the end of a frame, so one tick lets it happen; about 0.12 s of the
    // clip has been played by then.
    engine.Tick(1.0f / 60);
    EXPECT_EQ(mixer->null().Sounding(clip), c.playsOut);

    // A channel still playing out is not handed to a newcomer; once quiet it
    // is (a source switched off keeps its own).
    auto* newcomer = Source("sounds/click.wav");
    newcomer->Play();
    // One equality covers all cases: a loop that went away has freed its channel, so the newcomer
    // must get that very one, while in the other cases it must get a different one.
    EXPECT_EQ(newcomer->channel() != used, c.playsOut || c.goes == Goes::SwitchedOff);
    // The first sound is now 34 frames or 0.57 s old and has ended by itself. The newcomer is only
    // 0.45 s in, so it has to be stopped before the clip can be quiet.
    Seconds(0.45f);
    newcomer->Stop();
    EXPECT_FALSE(mixer->null().Sounding(clip));
    if (c.playsOut) {
        // The newcomer still holds its own channel, so the third source gets the one that finished
        // playing out.
        auto* third = Source("sounds/click.wav");
        third->Play();
        EXPECT_EQ(third->channel(), used);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Audio, SourceGone,
    ::testing::Values(GoneCase{"SwitchedOffOneShot", Goes::SwitchedOff, false, false},
                      GoneCase{"DestroyedOneShot", Goes::Destroyed, false, true},
                      GoneCase{"OneShotWithItsScene", Goes::WithItsScene, false, true},
                      GoneCase{"DestroyedLoop", Goes::Destroyed, true, false},
                      GoneCase{"LoopWithItsScene", Goes::WithItsScene, true, false}),
    [](const ::testing::TestParamInfo<GoneCase>& i) { return std::string(i.param.name); });

// Ticks go on during the pause, but the clip's time does not: 0.2 s on each side make 0.4 s, still
// playing, and the last 0.2 s goes past 0.5 s.
TEST_F(AudioTest, TimeInTheBackgroundDoesNotCount) {
    auto* s = Source("sounds/click.wav");
    s->Play();
    Seconds(0.2f);
    engine.mixer().PauseAll();
    Seconds(1);
    EXPECT_TRUE(s->isPlaying());
    engine.mixer().ResumeAll();
    Seconds(0.2f);
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, VolumeReachesTheMixerBySetterOrByTheField) {
    auto* s = Source("sounds/click.wav");
    s->volume = 0.3f;
    s->Play();
    EXPECT_FLOAT_EQ(mixer->volumes[s->channel()], 0.3f);
    s->SetVolume(2);
    EXPECT_FLOAT_EQ(s->volume, 1.0f);
    EXPECT_FLOAT_EQ(mixer->volumes[s->channel()], 1.0f);
    s->volume = 0.5f;  // as a fade writes it, frame by frame
    engine.Tick(1.0f / 60);
    EXPECT_FLOAT_EQ(mixer->volumes[s->channel()], 0.5f);
}

// Muting brings the channel's volume to 0 and leaves playback running. For a sound already under
// way, a mute, an unmute or a write to the field shows after the next tick, so each is followed by
// one.
TEST_F(AudioTest, AMutedGroupPlaysOnSilentlyAndIsHeardAgainAtItsVolume) {
    AudioMixer& m = engine.mixer();
    auto* music = Source("sounds/click.wav", true);
    music->music = true;
    music->volume = 0.6f;
    auto* click = Source("sounds/click.wav");
    m.SetGroupMuted(AudioGroup::Music, true);
    music->Play();
    click->Play();
    EXPECT_TRUE(music->isPlaying());  // it goes on, so it comes back in time with the game
    EXPECT_EQ(m.Volume(music->channel()), 0.0f);
    EXPECT_FLOAT_EQ(m.Volume(click->channel()), 1.0f);

    music->volume = 0.4f;  // a fade goes on underneath
    engine.Tick(1.0f / 60);
    EXPECT_EQ(m.Volume(music->channel()), 0.0f);
    m.SetGroupMuted(AudioGroup::Music, false);
    engine.Tick(1.0f / 60);
    EXPECT_FLOAT_EQ(m.Volume(music->channel()), 0.4f);

    m.SetGroupMuted(AudioGroup::Effects, true);  // a sound already under way falls silent
    engine.Tick(1.0f / 60);
    // Only three ticks, 0.05 s, have passed since the click began, so this zero comes from the
    // mute and not from the clip ending.
    EXPECT_EQ(m.Volume(click->channel()), 0.0f);
    EXPECT_FLOAT_EQ(m.Volume(music->channel()), 0.4f);
}

// Two sources share each bad clip, so a single line shows that neither the second source nor the
// later Plays report the failure again.
TEST_F(AudioTest, MissingOrUnreadableClipsLogOneErrorAndAreSilent) {
    for (const char* clip : {"sounds/missing.ogg", "sounds/noise.wav"}) {
        SCOPED_TRACE(clip);
        engine.log.Clear();
        auto* a = Source(clip);
        auto* b = Source(clip);
        engine.Tick(1.0f / 60);  // their Starts load the clip
        a->Play();
        b->Play();
        EXPECT_FALSE(a->isPlaying());
        ASSERT_EQ(engine.log.lines().size(), 1u);
        EXPECT_EQ(engine.log.lines()[0].level, Log::Level::Error);
        EXPECT_NE(engine.log.lines()[0].text.find(clip), std::string::npos);
    }
}

// The node is off when the component is added, which leaves time to set the fields. SetActive then
// starts the sound by itself, with no tick in between.
TEST_F(AudioTest, PlayOnAwakeStartsWhenSwitchedOn) {
    Node* n = engine.activeScene()->CreateNode("Ambience");
    n->SetActive(false);
    auto* s = n->AddComponent<AudioSource>();
    s->clip = "sounds/click.wav";
    s->playOnAwake = true;
    EXPECT_FALSE(s->isPlaying());
    n->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

}  // namespace
