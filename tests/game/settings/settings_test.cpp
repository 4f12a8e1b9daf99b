// The player's settings: how they are stored beside the progress record, what
// each switch does (on the null mixer, the haptics layer, the joystick and the
// renderer's quality), that they hold across scenes and restarts, and that the
// back key closes the settings window and nothing else.
#include <gtest/gtest.h>

#include <filesystem>

#include "../hud/hud_fixture.h"
#include "app/engine_setup.h"
#include "app/options.h"
#include "engine/audio/mixer.h"
#include "engine/platform/haptics.h"
#include "engine/store/store.h"
#include "game/services/android_manager.h"
#include "game/settings/game_settings.h"
#include "game/settings/settings_menu.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

TEST(GameSettings, MissingOrStrangeValuesReadAsTheDefaults) {
    engine::Log log;
    log.echo = false;
    auto store = engine::Store::Open(":memory:", log);
    EXPECT_EQ(GameSettings::Load(*store), GameSettings{});

    struct Case {
        std::string_view key;
        int stored;
        bool kept;  // read as stored, or as the default
    };
    const Case cases[] = {
        {GameSettings::kMusicKey, 0, true},          {GameSettings::kMusicKey, 7, false},
        {GameSettings::kVibrationKey, 0, true},      {GameSettings::kVibrationKey, -1, false},
        {GameSettings::kGhostKey, 0, true},          {GameSettings::kGhostKey, 2, false},
        {GameSettings::kDeadZoneKey, 0, true},       {GameSettings::kDeadZoneKey, 40, true},
        {GameSettings::kDeadZoneKey, 45, false},     {GameSettings::kDeadZoneKey, 13, false},
        {GameSettings::kDeadZoneKey, -5, false},     {GameSettings::kPictureQualityKey, 0, true},
        {GameSettings::kPictureQualityKey, 3, false}};
    for (const Case& c : cases) {
        auto s = engine::Store::Open(":memory:", log);
        s->SetInt(c.key, c.stored);
        EXPECT_EQ(GameSettings::Load(*s) != GameSettings{}, c.kept) << c.key << " = " << c.stored;
    }
}

TEST(GameSettings, SavingWritesItsOwnKeysAndLeavesTheProgressRecordAlone) {
    engine::Log log;
    log.echo = false;
    auto store = engine::Store::Open(":memory:", log);
    store->SetInt("Gold", 250);
    GameSettings s;
    s.music = false;
    s.joystickDeadZone = 15;
    s.pictureQuality = engine::PictureQuality::Low;
    s.Save(*store);
    EXPECT_EQ(GameSettings::Load(*store), s);
    EXPECT_EQ(store->GetInt("MusicOn"), 0);
    EXPECT_EQ(store->GetInt("SoundEffectsOn"), 1);
    EXPECT_EQ(store->GetInt("JoystickDeadZone"), 15);
    EXPECT_EQ(store->GetInt("PictureQuality"), 0);
    EXPECT_EQ(store->GetInt("Gold"), 250);
    for (const char* key : {"LevelProgression", "ChoosenCharacter", "Repairer"})
        EXPECT_FALSE(store->HasKey(key)) << key;
}

// A windowed run takes the saved picture quality when it opens the progress
// file, before its window opens (the window is made for the level: a depth
// buffer of its own only for a picture drawn straight into it); the command
// line's level still goes first, and a headless run draws nothing.
TEST(GameSettings, AWindowedRunChoosesTheSavedQualityBeforeItsWindowOpens) {
    struct Case {
        const char* name;
        bool headless;
        std::optional<engine::PictureQuality> saved, commandLine, expected;
    };
    using Q = engine::PictureQuality;
    const Case cases[] = {
        {"windowed, low saved", false, Q::Low, std::nullopt, Q::Low},
        {"windowed, nothing saved", false, std::nullopt, std::nullopt, std::nullopt},
        {"windowed, the command line's high over a saved low", false, Q::Low, Q::High, Q::High},
        {"headless, low saved", true, Q::Low, std::nullopt, std::nullopt},
    };
    const fs::path file = fs::temp_directory_path() / "vaultline_saved_quality.db";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        {
            engine::Log log;
            log.echo = false;
            GameSettings saved;
            saved.pictureQuality = c.saved;
            saved.Save(*engine::Store::Open(file.string(), log));
        }
        engine::Engine engine;
        engine.log.echo = false;
        if (c.commandLine) engine.renderSettings.Choose(*c.commandLine);
        app::Options o;
        o.headless = c.headless;
        o.save = file.string();
        app::OpenSavedProgress(engine, o);
        EXPECT_EQ(engine.renderSettings.chosen, c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(engine.renderSettings.quality, *c.expected);
        }
    }
    fs::remove(file);
}

// The race interface built in code, with a settings window on its root and
// the sound manager's first two sources as the music.
struct SettingsMenuTest : HudFixture {
    SettingsMenu* menu = nullptr;
    engine::Node* window = nullptr;

    void SetUp() override {
        HudFixture::SetUp();
        sound->audioSource[SoundManager::MenuMusic]->music = true;
        sound->audioSource[SoundManager::RaceMusic]->music = true;
        menu = canvas->AddComponent<SettingsMenu>();
        window = Window("Settings");
        menu->window = engine::Ref<engine::Node>(window);
        menu->musicToggle = Toggle("Music");
        menu->vibrationToggle = Toggle("Vibration");
        menu->deadZoneLabel = Label("Dead Zone");
        Build();
        Frames(1);
    }
    void TearDown() override { engine::SetHapticsEnabled(true); }

    engine::Ref<engine::Button> Toggle(const std::string& name) {
        engine::Node* n = scene->CreateNode(name, window ? window : canvas);
        scene->CreateNode("Label", n)->AddComponent<engine::Text>();
        return engine::Ref<engine::Button>(n->AddComponent<engine::Button>());
    }
    float Heard(SoundManager::Role role) {
        return engine.mixer().Volume(sound->audioSource[role]->channel());
    }
};

TEST_F(SettingsMenuTest, MusicAndSoundEffectsFallSilentApartAndAreSaved) {
    sound->PlayerBGMusicTwo();
    sound->PlayBoostSound();
    Frames(1);
    const float music = Heard(SoundManager::RaceMusic);
    EXPECT_GT(music, 0);

    menu->ToggleMusic();
    Frames(1);
    EXPECT_EQ(Heard(SoundManager::RaceMusic), 0.0f);
    EXPECT_TRUE(sound->audioSource[SoundManager::RaceMusic]->isPlaying());
    EXPECT_GT(Heard(SoundManager::Boost), 0);
    EXPECT_EQ(engine.store().GetInt("MusicOn"), 0);
    EXPECT_EQ(menu->musicToggle->node().GetComponentInChildren<engine::Text>(true)->text, "OFF");

    menu->ToggleSoundEffects();
    sound->PlayButtonPressedSound();  // a click while effects are off
    Frames(1);
    EXPECT_EQ(Heard(SoundManager::Boost), 0.0f);
    EXPECT_EQ(Heard(SoundManager::Click), 0.0f);

    menu->ToggleMusic();
    Frames(1);
    EXPECT_FLOAT_EQ(Heard(SoundManager::RaceMusic), music);
    EXPECT_EQ(engine.store().GetInt("MusicOn"), 1);
}

TEST_F(SettingsMenuTest, VibrationOffSendsNoPulse) {
    const long before = engine::HapticPulsesSent();
    AndroidManager::HapticFeedback();
    EXPECT_EQ(engine::HapticPulsesSent(), before + 1);

    menu->ToggleVibration();
    EXPECT_FALSE(AndroidManager::HapticFeedback());
    EXPECT_FALSE(AndroidManager::HapticFeedback());
    EXPECT_EQ(engine::HapticPulsesSent(), before + 1);
    EXPECT_EQ(engine.store().GetInt("VibrationOn"), 0);

    menu->ToggleVibration();
    AndroidManager::HapticFeedback();
    EXPECT_EQ(engine::HapticPulsesSent(), before + 2);
}

TEST_F(SettingsMenuTest, TheDeadZoneActsOnTheFloatingJoystick) {
    engine::FloatingJoystick& stick = *hud->joystick;
    auto push = [&](float pixels) {
        stick.PointerDown(0, {500, 250});
        stick.PointerDrag(0, {500 + pixels, 250});
        const float h = stick.Horizontal();
        stick.PointerUp(0);
        return h;
    };
    const float reach = stick.reach();
    EXPECT_GT(push(0.08f * reach), 0);  // past the 5 % it starts with

    menu->RaiseDeadZone();
    EXPECT_FLOAT_EQ(stick.deadZone, 0.10f);
    EXPECT_EQ(push(0.08f * reach), 0.0f);
    EXPECT_EQ(menu->deadZoneLabel->text, "10%");
    for (int i = 0; i < 20; ++i) menu->RaiseDeadZone();
    EXPECT_EQ(engine.store().GetInt("JoystickDeadZone"), GameSettings::kDeadZoneMax);
    for (int i = 0; i < 20; ++i) menu->LowerDeadZone();
    EXPECT_EQ(stick.deadZone, 0.0f);
    EXPECT_GT(push(0.01f * reach), 0);
}

TEST_F(SettingsMenuTest, PictureQualityIsTheRenderersAtOnce) {
    // Nothing picked yet: the renderer keeps the level it starts at.
    EXPECT_FALSE(engine.renderSettings.chosen);
    EXPECT_FALSE(engine.store().HasKey("PictureQuality"));
    menu->PictureQualityLow();
    EXPECT_EQ(engine.renderSettings.quality, engine::PictureQuality::Low);
    EXPECT_TRUE(engine.renderSettings.chosen);
    menu->PictureQualityMedium();
    EXPECT_EQ(engine.renderSettings.quality, engine::PictureQuality::Medium);
    EXPECT_EQ(engine.store().GetInt("PictureQuality"), 1);
}

TEST_F(SettingsMenuTest, TheWindowOpensAndClosesAsAWindow) {
    menu->OpenSettings();
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(Fired(window, "In"), 1);
    menu->CloseSettings();
    Frames(6);  // 0.1 s: still playing "Out"
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(Fired(window, "Out"), 1);
    Frames(12);
    EXPECT_FALSE(window->activeSelf());
}

// The real race scene: the settings window reached from the pause menu, and
// the back key.
struct SettingsInTheRace : ::testing::Test {
    engine::Engine engine;
    void SetUp() override {
        app::SetUpQuietHeadless(engine);
        engine.LoadSceneFile(VAULTLINE_ASSETS "/scenes/proving_ground.json");
        engine.Tick(1.0f / 60);
        UIManager::Instance->StartGamePressed();
        Frames(30);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60);
    }
    void Escape() {
        engine.input.PressKey(engine::Key::Escape);
        Frames(1);
    }
};

TEST_F(SettingsInTheRace, TheBackKeyClosesTheWindowAndLeavesTheRacePaused) {
    GameManager& race = *GameManager::Instance;
    SettingsMenu& menu = *engine.activeScene()->FindObjectOfType<SettingsMenu>(true);
    Escape();
    ASSERT_TRUE(race.gamePaused);
    menu.OpenSettings();
    Frames(20);
    Escape();
    EXPECT_FALSE(menu.open());
    EXPECT_TRUE(race.gamePaused) << "the same press resumed the race";
    EXPECT_TRUE(UIManager::Instance->pauseMenu->activeSelf());
    Frames(20);
    EXPECT_FALSE(menu.window->activeSelf());
    Escape();  // the next press is the pause menu's again
    EXPECT_FALSE(race.gamePaused);
}

// Keys alone can leave the pause menu: Enter resumes, and over the leave
// pop-up it answers NO (the safe answer), never YES.
TEST_F(SettingsInTheRace, EnterResumesFromThePauseMenuAndDeclinesTheLeavePopUp) {
    GameManager& race = *GameManager::Instance;
    Escape();
    ASSERT_TRUE(race.gamePaused);
    Frames(20);
    UIManager::Instance->ShowPopUp();
    Frames(20);
    engine.input.PressKey(engine::Key::Enter);
    Frames(20);
    EXPECT_FALSE(UIManager::Instance->popUpMessageWindow->activeSelf());
    EXPECT_TRUE(race.gamePaused);
    EXPECT_NE(engine.activeSceneIndex(), 0) << "Enter left the race";
    engine.input.PressKey(engine::Key::Enter);
    Frames(20);
    EXPECT_FALSE(race.gamePaused);
    EXPECT_FALSE(UIManager::Instance->pauseMenu->activeSelf());
}

TEST(SettingsInTheMenu, EnterClosesTheWindowRatherThanPressingPlayBeneathIt) {
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    engine.LoadScene(0);
    engine.Tick(1.0f / 60);
    SettingsMenu& menu = *engine.activeScene()->FindObjectOfType<SettingsMenu>(true);
    menu.OpenSettings();
    for (int i = 0; i < 20; ++i) engine.Tick(1.0f / 60);
    engine.input.PressKey(engine::Key::Enter);
    for (int i = 0; i < 20; ++i) engine.Tick(1.0f / 60);
    EXPECT_FALSE(menu.open());
    EXPECT_EQ(engine.activeSceneIndex(), 0) << "PLAY beneath the window took the key";
    engine.input.PressKey(engine::Key::Enter);  // with the window closed, Enter plays
    for (int i = 0; i < 5; ++i) engine.Tick(1.0f / 60);
    EXPECT_NE(engine.activeSceneIndex(), 0);
}

// The real menu and race scenes on a saved-progress file: what the player
// switches in the menu holds in the race, and after the game is started again.
struct SettingsAcrossRuns : ::testing::Test {
    fs::path save = fs::temp_directory_path() / "vaultline_settings_test.db";
    void SetUp() override { Remove(); }
    void TearDown() override {
        Remove();
        engine::SetHapticsEnabled(true);
    }
    void Remove() {
        for (const char* end : {"", "-wal", "-shm"}) fs::remove(save.string() + end);
    }
    // A fresh game on the file, at the scene with that build index; a level
    // given as on the command line.
    std::unique_ptr<engine::Engine> Launch(int buildIndex,
                                           std::optional<engine::PictureQuality> quality = {}) {
        auto e = std::make_unique<engine::Engine>();
        app::SetUpQuietHeadless(*e);
        if (quality) e->renderSettings.Choose(*quality);
        e->SetStore(engine::Store::Open(save.string(), e->log));
        e->LoadScene(buildIndex);
        for (int i = 0; i < 3; ++i) e->Tick(1.0f / 60);
        return e;
    }
    static float Heard(engine::Engine& e, SoundManager::Role role) {
        return e.mixer().Volume(SoundManager::Instance->audioSource.at(role)->channel());
    }
    static SettingsMenu& Menu(engine::Engine& e) {
        return *e.activeScene()->FindObjectOfType<SettingsMenu>(true);
    }
};

TEST_F(SettingsAcrossRuns, MutedMusicStaysMutedInTheRaceAndAfterARestart) {
    {
        auto game = Launch(0);
        EXPECT_GT(Heard(*game, SoundManager::MenuMusic), 0);  // the menu's music plays
        Menu(*game).ToggleMusic();
        Menu(*game).ToggleVibration();
        Menu(*game).ToggleGhost();
        Menu(*game).RaiseDeadZone();
        Menu(*game).PictureQualityLow();
        game->Tick(1.0f / 60);
        EXPECT_EQ(Heard(*game, SoundManager::MenuMusic), 0.0f);

        game->LoadScene(2);  // on to a race
        for (int i = 0; i < 3; ++i) game->Tick(1.0f / 60);
        EXPECT_TRUE(SoundManager::Instance->audioSource[SoundManager::RaceMusic]->isPlaying());
        EXPECT_EQ(Heard(*game, SoundManager::RaceMusic), 0.0f);
    }
    engine::SetHapticsEnabled(true);  // as a new process starts

    auto again = Launch(0);
    EXPECT_EQ(Heard(*again, SoundManager::MenuMusic), 0.0f);
    const GameSettings& s = Menu(*again).settings();
    EXPECT_FALSE(s.music);
    EXPECT_TRUE(s.soundEffects);
    EXPECT_FALSE(s.vibration);
    EXPECT_FALSE(s.ghost);
    EXPECT_FALSE(engine::HapticsEnabled());
    EXPECT_EQ(again->renderSettings.quality, engine::PictureQuality::Low);
    again.reset();  // one game at a time: the scenes' managers are the run's singletons

    auto race = Launch(2);  // a race started straight away has them too
    EXPECT_EQ(Heard(*race, SoundManager::RaceMusic), 0.0f);
    EXPECT_FLOAT_EQ(race->activeScene()->FindObjectOfType<engine::FloatingJoystick>()->deadZone,
                    0.10f);
    race.reset();

    // A level asked for on the command line holds for that run.
    auto asked = Launch(0, engine::PictureQuality::High);
    EXPECT_EQ(asked->renderSettings.quality, engine::PictureQuality::High);
}

}  // namespace
}  // namespace game::testing
