/*
 * Tests the sound manager by running a real engine frame by frame and reading playback state and
 * volume from the audio sources, or from the mixer once a scene has been replaced. The fixture
 * builds one manager with five sources before a test body runs. Fades are sequences started on the
 * manager, so they advance only while the test ticks the engine, and the expected volumes depend
 * on exact frame counts.
 */
#include "game/sound/sound_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/engine.h"
#include "engine/audio/null_mixer.h"

namespace game {
namespace {

struct SoundManagerTest : ::testing::Test {
    engine::Engine engine;
    SoundManager* sound = nullptr;

    void SetUp() override {
        engine.log.echo = false;
        engine.assetRoot = VAULTLINE_ASSETS;
        sound = Make("SoundManager");
    }

    // Builds a manager in the active scene, creating a scene first if there is none. The result is
    // not stored in `sound`; only SetUp does that, so a test can make a second manager and still
    // compare it with the first.
    SoundManager* Make(const std::string& name) {
        engine::Scene& scene = engine.activeScene() ? *engine.activeScene() : engine.NewScene();
        engine::Node* n = scene.CreateNode(name);
        auto* manager = n->AddComponent<SoundManager>();
        // The role enumerators index this list, so the tests need five entries in place. They
        // share one looping clip, which means roles are told apart by source and playback does not
        // run out during a long fade.
        for (int i = 0; i < 5; ++i) {
            auto* source = scene.CreateNode("Source", n)->AddComponent<engine::AudioSource>();
            source->clip = "sounds/race_music.ogg";
            source->loop = true;
            manager->audioSource.emplace_back(source);
        }
        return manager;
    }

    engine::AudioSource& Source(int i) { return *sound->audioSource[static_cast<size_t>(i)]; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60);
    }
};

TEST_F(SoundManagerTest, EachRolePlaysItsOwnSource) {
    sound->PlayBGMusicOne();
    sound->PlayButtonPressedSound();
    sound->PlayButtonPressedSound();  // a second click restarts the first
    EXPECT_TRUE(Source(SoundManager::MenuMusic).isPlaying());
    EXPECT_TRUE(Source(SoundManager::Click).isPlaying());
    EXPECT_FALSE(Source(SoundManager::RaceMusic).isPlaying());
    sound->PlayerBGMusicTwo();
    sound->PlayBoostSound();
    EXPECT_TRUE(Source(SoundManager::RaceMusic).isPlaying());
    EXPECT_TRUE(Source(SoundManager::Boost).isPlaying());
}

// A fade takes its first step in the frame it starts, then one per frame.
TEST_F(SoundManagerTest, FadeOutFromFullStopsAfter390Steps) {
    engine::AudioSource& music = Source(SoundManager::RaceMusic);
    sound->PlayerBGMusicTwo();
    sound->StartSequence(sound->LowerVolume(engine::Ref<engine::AudioSource>(&music)));
    int frames = 0;
    // The 1000-frame cap turns a fade that never ends into a failed count instead of a hang.
    while (music.isPlaying() && frames < 1000) {
        Frames(1);
        ++frames;
    }
    // 389 more steps after the first; the frame after the 390th step stops it.
    EXPECT_EQ(frames, 390);
    // The two bounds fit a loss of 1 % per step: 0.99^390 is about 0.01985, while 0.99^389 is
    // about 0.02005 and still above the stopping level.
    EXPECT_LT(music.volume, 0.02f);
    EXPECT_GT(music.volume, 0.0198f);
}

TEST_F(SoundManagerTest, FadeInPassesItsMarksAfterSteps) {
    // Each pair is a step count and the level first passed there. Starting from silence and
    // closing 1 % of the gap per step gives 1 - 0.99^n: about 0.495 after 68 steps and 0.5002
    // after 69.
    const std::pair<int, float> marks[] = {{69, 0.5f}, {299, 0.95f}, {459, 0.99f}};
    engine::AudioSource& audio = Source(SoundManager::EndSound);
    audio.SetVolume(0);
    sound->StartSequence(sound->IncreaseVolume(engine::Ref<engine::AudioSource>(&audio)));
    EXPECT_TRUE(audio.isPlaying());
    int steps = 1;
    for (auto [at, mark] : marks) {
        // Stops one step short of the mark. For the first, 69 - 1 - 1 = 67 frames on top of the
        // starting step make 68; for the second, 299 - 1 - 69 = 229 frames make 298.
        Frames(at - 1 - steps);
        EXPECT_LT(audio.volume, mark) << "after " << at - 1 << " steps";
        Frames(1);
        EXPECT_GT(audio.volume, mark) << "after " << at << " steps";
        steps = at;
    }
}

TEST_F(SoundManagerTest, AQuietSourceStopsAtOnce) {
    engine::AudioSource& music = Source(SoundManager::RaceMusic);
    music.SetVolume(0.015f);
    music.Play();
    sound->StartSequence(sound->LowerVolume(engine::Ref<engine::AudioSource>(&music)));
    // No frame has run yet, so the stop must come from the sequence's first step. The unchanged
    // volume below shows that the level is tested before it is lowered.
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume, 0.015f);
}

TEST_F(SoundManagerTest, EndSoundCrossFadesWithTheRaceMusic) {
    Source(SoundManager::EndSound).SetVolume(0.2f);
    sound->PlayerBGMusicTwo();
    sound->PlayEndSound();
    Frames(10);
    EXPECT_LT(Source(SoundManager::RaceMusic).volume, 1.0f);
    EXPECT_GT(Source(SoundManager::EndSound).volume, 0.2f);
    EXPECT_TRUE(Source(SoundManager::EndSound).isPlaying());
}

TEST_F(SoundManagerTest, EndSoundAloneWhenTheMusicIsNotPlaying) {
    Source(SoundManager::EndSound).SetVolume(0.2f);
    sound->PlayEndSound();
    Frames(10);
    EXPECT_FLOAT_EQ(Source(SoundManager::RaceMusic).volume, 1.0f);
    EXPECT_FALSE(Source(SoundManager::RaceMusic).isPlaying());
    EXPECT_TRUE(Source(SoundManager::EndSound).isPlaying());
}

TEST_F(SoundManagerTest, FadeInSettlesJustUnderOneAndKeepsStepping) {
    engine::AudioSource& audio = Source(SoundManager::EndSound);
    audio.SetVolume(0);
    sound->StartSequence(sound->IncreaseVolume(engine::Ref<engine::AudioSource>(&audio)));
    Frames(1300);
    EXPECT_LT(audio.volume, 1.0f);
    EXPECT_GT(audio.volume, 0.99999f);
    // The fade-in has no end of its own: it nears 1 without reaching it here, so its sequence is
    // still counted after 1300 frames.
    EXPECT_EQ(engine.activeScene()->runningSequences(), 1u);
}

// A replaced scene lets its click play out, but its end-of-race sound ends with it.
TEST_F(SoundManagerTest, TheEndSoundStopsWithItsSceneAndTheClickPlaysOut) {
    // Gives a role its own clip and returns the mixer's id for it. The mixer is queried by clip,
    // so roles sharing the fixture's file could not be told apart.
    auto clip = [&](int role, const char* file) {
        Source(role).clip = file;
        Source(role).loop = false;
        return engine.mixer().LoadClip((std::filesystem::path(VAULTLINE_ASSETS) / file).string());
    };
    const engine::ClipId music = engine.mixer().LoadClip(
        (std::filesystem::path(VAULTLINE_ASSETS) / "sounds/race_music.ogg").string());
    const engine::ClipId end = clip(SoundManager::EndSound, "sounds/end_sound.ogg");
    const engine::ClipId click = clip(SoundManager::Click, "sounds/click.wav");
    sound->PlayerBGMusicTwo();
    sound->PlayEndSound();
    // Thirty frames are far fewer than the 390 a fade from full volume needs, so the music's
    // silence below comes from the scene change and not from a finished fade.
    Frames(30);
    sound->PlayButtonPressedSound();
    engine.NewScene("Next");
    // The old scene's sources can't be asked any more, so the checks go through the mixer. The
    // reference cast throws if the engine runs with another mixer type.
    const auto& mixer = dynamic_cast<const engine::NullMixer&>(engine.mixer());
    EXPECT_FALSE(mixer.Sounding(end));
    EXPECT_FALSE(mixer.Sounding(music));
    EXPECT_TRUE(mixer.Sounding(click));
    EXPECT_EQ(mixer.PlayCount(click), 1);
}

TEST_F(SoundManagerTest, TheFirstManagerStaysTheInstance) {
    EXPECT_EQ(SoundManager::Instance.get(), sound);
    SoundManager* newcomer = Make("Second");
    EXPECT_EQ(SoundManager::Instance.get(), sound);
    EXPECT_TRUE(newcomer->node().activeSelf());
    // A new scene's manager takes over once the old one is gone.
    engine.NewScene("Next");
    SoundManager* next = Make("Next");
    EXPECT_EQ(SoundManager::Instance.get(), next);
}

}  // namespace
}  // namespace game
