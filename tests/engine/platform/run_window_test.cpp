// The windowed run's start: the first scene loads while the window opens, with
// the audio device already in place, and a scene that cannot load ends the run
// before any frame. In-process, on a private Xvfb display.
#include "engine/platform/run_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/app/app_services.h"
#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/scene.h"
#include "engine/platform/gl_window.h"
#include "tests/engine/render/xvfb_display.h"

namespace engine {
namespace {

// SDL's D-Bus connection and the GL driver keep what they allocate for the
// process's life; in a test process that ends with a leak check they would
// fail it (a game run's child processes turn the check off for the same reason).
struct DriverAllocationsKept {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocationsKept() {
        __lsan_disable();
    }
    ~DriverAllocationsKept() {
        __lsan_enable();
    }
#endif
};

class RunWindowedStart : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // No display is a broken test machine, not a reason to pass.
        ASSERT_TRUE(display_.Start(error)) << "Xvfb cannot start: " << error;
        setenv("DISPLAY", display_.display().c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine.log.echo = false;
        engine.assetRoot = VAULTLINE_ASSETS;
        options.width = 320;
        options.height = 180;
        options.vsync = false;
        options.beforeFrame = [this](Engine& e) {
            if (++frames == 2) {  // the first frame has ticked: the scene is awake and started
                if (seenOnFrame) seenOnFrame(e);
                e.app().Quit();
            }
        };
    }
    render::testing::XvfbDisplay display_;
    DriverAllocationsKept driverAllocations_;
    Engine engine;
    WindowOptions options;
    int frames = 0;
    std::function<void(Engine&)> seenOnFrame;
};

TEST_F(RunWindowedStart, TheFirstSceneLoadsOnceAndItsSoundsPlayOnTheDevice) {
    int loads = 0;
    AudioMixer* loadedWith = nullptr;
    AudioSource* music = nullptr;
    options.loadFirstScene = [&](Engine& e) {
        ++loads;
        loadedWith = &e.mixer();
        Scene& scene = e.NewScene("First");
        scene.BeginBuild();  // as a scene file is: fields set, then woken
        music = scene.CreateNode("Music")->AddComponent<AudioSource>();
        music->clip = "sounds/menu_music.ogg";
        music->loop = true;
        music->playOnAwake = true;
        scene.EndBuild();
        return true;
    };
    bool deviceOpen = false, sameMixer = false, playing = false;
    seenOnFrame = [&](Engine& e) {
        deviceOpen = SDL_WasInit(SDL_INIT_AUDIO) != 0;
        sameMixer = &e.mixer() == loadedWith;
        playing = e.mixer().IsPlaying(music->channel());
    };
    ASSERT_EQ(RunWindowed(engine, options), 0);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(deviceOpen) << "the run played on the null mixer";
    EXPECT_TRUE(sameMixer) << "the scene loaded before the device's mixer was in place";
    EXPECT_TRUE(playing) << "the music's channel is not one of the device's";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device stays open after the run";
}

TEST_F(RunWindowedStart, AFirstSceneThatCannotLoadEndsTheRunBeforeAnyFrame) {
    options.loadFirstScene = [](Engine&) { return false; };
    EXPECT_EQ(RunWindowed(engine, options), 1);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device stays open after a failed start";

    options.loadFirstScene = [](Engine&) -> bool {
        throw SceneError("first.json", "/nodes/0", "not a node");
    };
    EXPECT_THROW(RunWindowed(engine, options), SceneError);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device stays open after a failed start";
}

// However the player drags it, the window stays large enough to read.
TEST_F(RunWindowedStart, TheWindowCannotBeMadeTooSmallToRead) {
    options.width = 1280;
    options.height = 720;
    options.loadFirstScene = [](Engine& e) {
        e.NewScene("First");
        return true;
    };
    int width = 0, height = 0;
    seenOnFrame = [&](Engine&) {
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        SDL_SetWindowSize(window, 300, 200);
        SDL_GetWindowSize(window, &width, &height);
    };
    ASSERT_EQ(RunWindowed(engine, options), 0);
    EXPECT_EQ(width, GlWindow::kMinimumWidth);
    EXPECT_EQ(height, GlWindow::kMinimumHeight);
}

}  // namespace
}  // namespace engine
