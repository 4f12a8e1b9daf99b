#pragma once
// The real menu scene, headless, on a saved progress in memory that records
// every write, and a mixer that counts the clicks. Tests press the scene's
// own buttons, so the wiring is tested with the behaviour.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"
#include "engine/audio/mixer.h"
#include "engine/store/store.h"
#include "engine/ui/widget.h"
#include "game/common/characters.h"
#include "game/game_types.h"
#include "game/levels/level_catalog.h"
#include "game/menu/change_animator.h"
#include "game/menu/main_menu.h"
#include "game/sound/sound_manager.h"

namespace game::testing {

// Forwards to a store in memory and lists the writes, "Key=value", in order.
class RecordingStore : public engine::Store {
  public:
    explicit RecordingStore(engine::Log& log) : inner_(engine::Store::Open(":memory:", log)) {}
    std::vector<std::string> writes;

    bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
    int GetInt(std::string_view key, int defaultValue) const override {
        return inner_->GetInt(key, defaultValue);
    }
    void SetInt(std::string_view key, int value) override {
        writes.push_back(std::string(key) + "=" + std::to_string(value));
        inner_->SetInt(key, value);
    }
    int64_t GetInt64(std::string_view key, int64_t defaultValue) const override {
        return inner_->GetInt64(key, defaultValue);
    }
    void SetInt64(std::string_view key, int64_t value) override {
        writes.push_back(std::string(key) + "=" + std::to_string(value));
        inner_->SetInt64(key, value);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return inner_->GetString(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override {
        writes.push_back(std::string(key) + "=" + std::string(value));
        inner_->SetString(key, value);
    }
    const std::string& path() const override { return inner_->path(); }

  private:
    std::unique_ptr<engine::Store> inner_;
};

// The null mixer, counting how often each channel was started.
class CountingMixer : public engine::AudioMixer {
  public:
    CountingMixer(const engine::Clock& clock, engine::Log& log)
        : inner_(engine::MakeNullMixer(clock, log)) {}
    std::vector<int> plays;

    engine::ClipId LoadClip(const std::string& file) override { return inner_->LoadClip(file); }
    float ClipLength(engine::ClipId clip) const override { return inner_->ClipLength(clip); }
    engine::ChannelId OpenChannel() override { return inner_->OpenChannel(); }
    void CloseChannel(engine::ChannelId c) override { inner_->CloseChannel(c); }
    void Play(engine::ChannelId c, engine::ClipId clip, float volume, bool loop) override {
        if (c >= static_cast<int>(plays.size())) plays.resize(static_cast<size_t>(c) + 1);
        ++plays[static_cast<size_t>(c)];
        inner_->Play(c, clip, volume, loop);
    }
    void Stop(engine::ChannelId c) override { inner_->Stop(c); }
    void SetVolume(engine::ChannelId c, float v) override { inner_->SetVolume(c, v); }
    float Volume(engine::ChannelId c) const override { return inner_->Volume(c); }
    bool IsPlaying(engine::ChannelId c) const override { return inner_->IsPlaying(c); }
    void PauseAll() override { inner_->PauseAll(); }
    void ResumeAll() override { inner_->ResumeAll(); }

  private:
    std::unique_ptr<engine::AudioMixer> inner_;
};

struct MenuFixture : ::testing::Test {
    engine::Engine engine;
    RecordingStore* store = nullptr;
    CountingMixer* mixer = nullptr;

    void SetUp() override {
        engine.log.echo = false;
        engine.assetRoot = VAULTLINE_ASSETS;
        RegisterGameTypes(engine.registry);
        engine.buildList = engine.loader().LoadBuildList("build.json");
        InstallEndlessLevels(engine);
        engine.settings.LoadFile(engine.assetRoot + "/settings.json", engine.log);
        auto s = std::make_unique<RecordingStore>(engine.log);
        store = s.get();
        engine.SetStore(std::move(s));
        auto m = std::make_unique<CountingMixer>(engine.clock, engine.log);
        mixer = m.get();
        engine.SetMixer(std::move(m));
    }

    // Loads the menu and runs its first frame (its start).
    void StartMenu() {
        engine.LoadScene(0);
        Frames(1);
        ASSERT_TRUE(MainMenu::Instance);
    }
    // Past the one-per-frame marking of the whole roster.
    void StartMenuAndMarkTheRoster() {
        StartMenu();
        Frames(kCharacterCount);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    MainMenu& menu() { return *MainMenu::Instance; }
    engine::Node& Find(const std::string& path) {
        engine::Node* n = engine.activeScene()->Find(path);
        EXPECT_NE(n, nullptr) << path;
        return *n;
    }
    // Presses a button of the scene as a player would (its bound actions).
    void Press(const std::string& path) {
        auto* b = Find(path).GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->Click();
        Frames(1);
    }
    void PressCharacter(int character) {
        Press("Canvas/Character Selection/" + std::string(CharacterKey(character)));
    }

    // What stands on the stage: the names of the spawn location's children,
    // once this frame's removals are done.
    std::vector<std::string> OnStage() {
        std::vector<std::string> names;
        for (const auto& c : menu().spawnLocation->children())
            if (!c->destroyPending()) names.push_back(c->name);
        return names;
    }
    ChangeAnimator& Presenter(int character) {
        return *menu().allModels[static_cast<size_t>(character)];
    }
    // "locked", "unlocked" or "unmarked" (neither mark shown yet).
    std::string Marks(int character) {
        ChangeAnimator& p = Presenter(character);
        bool lock = p.locker->node().activeSelf(), banner = p.unlockedBanner->activeSelf();
        if (lock && !banner) return "locked";
        if (banner && !lock) return "unlocked";
        if (!lock && !banner) return "unmarked";
        return "both";
    }
    // How often the source was started.
    int Plays(const engine::AudioSource& source) const {
        int channel = source.channel();
        return channel >= 0 && channel < static_cast<int>(mixer->plays.size())
                   ? mixer->plays[static_cast<size_t>(channel)]
                   : 0;
    }
    int Clicks() { return Plays(*SoundManager::Instance->audioSource[SoundManager::Click]); }
    bool Shown(const std::string& path) { return Find(path).activeSelf(); }
};

}  // namespace game::testing
