#include "engine/platform/run_window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/anim/animation_assets.h"
#include "engine/app/app_services.h"
#include "engine/app/engine.h"
#include "engine/audio/mixer.h"
#include "engine/platform/focus_pause.h"
#include "engine/platform/frame_stats.h"
#include "engine/platform/gl_driver_preload.h"
#include "engine/platform/gl_window.h"
#include "engine/platform/input_pump.h"
#include "engine/platform/sdl_mixer.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

constexpr float kScreenshotFrame = 1.0f / 60;

double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void LoadControllerMappings(const std::string& assetRoot) {
    // SDL knows the common pads; a community mapping file adds the rest.
    std::string file = assetRoot + "/gamecontrollerdb.txt";
    if (std::ifstream(file).good()) SDL_GameControllerAddMappingsFromFile(file.c_str());
}

void InstallMixer(Engine& engine) {
    SdlMixerOptions options;
    options.tasks = engine.tasks;
    auto mixer = MakeSdlMixer(engine.log, options);
    if (!mixer) return;
    engine.SetMixer(std::move(mixer));
    // Sources of a scene the caller loaded before the device opened hold
    // channels of the old mixer: load that scene again so they take channels
    // of this one (by its build index when it has one: a scene made by the
    // game has no file).
    if (Scene* s = engine.activeScene(); s && s->buildIndex() >= 0)
        engine.LoadScene(s->buildIndex());
    else if (s && !s->path.empty())
        engine.LoadSceneFile(s->path, s->buildIndex());
}

// One windowed run, a frame at a time: the desktop calls Frame() until it
// says the run is over; the browser calls it once per animation frame.
class WindowedRun {
  public:
    WindowedRun(Engine& engine, const WindowOptions& options)
        : engine_(engine), options_(options), renderer_(engine) {}

    // The start: false when the run ends before its first frame (exitCode()).
    bool Start();
    // One frame; false once the run is over.
    bool Frame();
    // The end: the figures asked for, the audio device let go; the exit code.
    int Finish();
    int exitCode() const { return exitCode_; }

  private:
    bool Fail(const std::string& why) {
        engine_.log.Error(why);
        std::fprintf(stderr, "vaultline: %s\n", why.c_str());
        ReleaseDevice();
        exitCode_ = 1;
        return false;
    }
    // Sources let go of the device before it closes: every way out of the run
    // puts the null mixer back.
    void ReleaseDevice() { engine_.SetMixer(MakeNullMixer(engine_.clock, engine_.log)); }

    Engine& engine_;
    WindowOptions options_;
    GlWindow window_;  // made first, so the renderer goes while its context is still there
    render::Renderer renderer_;
    std::optional<InputPump> pump_;
    bool screenshot_ = false;
    FocusPause focus_;
    int exitCode_ = 0;
    FrameStats stats_;
    Uint64 start_ = 0, last_ = 0, lastFrameStart_ = 0;
    Uint64 sceneChangeStart_ = 0;  // the start of a frame that replaced the scene
    bool firstFrame_ = true;
};

bool WindowedRun::Start() {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The font bakes, and the first scene loads (its sounds decoding), while
    // the display and the GL context open.
    renderer_.Prepare();
    engine_.headless = false;
    InstallMixer(engine_);
    // The window's depth buffer (8 MB at 1920x1080, held whether used or
    // not) only serves a 3D picture drawn straight into the window. Decided
    // before the first scene's work starts, which may read the settings.
    WindowOptions windowOptions = options_;
    windowOptions.depthBuffer = engine_.renderSettings.PictureInWindow();
    Task<bool> firstScene;
    if (options_.loadFirstScene)
        firstScene = engine_.tasks.Start([this] {
            // What the first frame reads from files is read here too.
            if (!options_.loadFirstScene(engine_)) return false;
            if (const Scene* scene = engine_.activeScene())
                engine_.persistentScene().System<AnimationAssets>().ReadAhead(*scene);
            renderer_.Prefetch();
            return true;
        });
    std::string error;
    bool opened = false;
    {
        // After the audio device: a load holds the loader's lock, and the
        // device's set-up loads libraries of its own.
        GlDriverPreload driver(engine_.tasks, GlDriverPreload::MesaDriverFile());
        opened = window_.Open(windowOptions, error);
    }
    if (firstScene.Valid()) {
        bool loaded = false;
        try {
            loaded = firstScene.Get();
        } catch (...) {
            ReleaseDevice();
            throw;
        }
        if (!loaded) {
            ReleaseDevice();
            exitCode_ = 1;
            return false;
        }
    }
    if (!opened) return Fail(error);
    if (!renderer_.Init(error)) return Fail("renderer: " + error);
    renderer_.TimePasses(options_.timePasses);
    LoadControllerMappings(engine_.assetRoot);
    pump_.emplace(window_.window());
    screenshot_ = !options_.screenshot.empty();
    start_ = last_ = SDL_GetPerformanceCounter();
    return true;
}

bool WindowedRun::Frame() {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    const Scene* sceneBefore = engine_.activeScene();
    PumpResult events = pump_->Poll(engine_.input);
    if (events.quit) return false;
    if (events.toggleFullscreen) window_.ToggleFullscreen();
    // A screenshot run renders on whether or not the window has focus.
    if (!screenshot_) focus_.Update(events, engine_, options_.onFocusLost);
#ifndef __EMSCRIPTEN__
    // A minimised window has nothing to show; the game goes on without spinning.
    if (!screenshot_ && (SDL_GetWindowFlags(window_.window()) & SDL_WINDOW_MINIMIZED))
        SDL_Delay(10);
#endif
    int width = 0, height = 0;
    window_.DrawableSize(width, height);
    engine_.screen = {width, height};
    if (options_.beforeFrame) options_.beforeFrame(engine_);

    Uint64 t0 = SDL_GetPerformanceCounter();
    float frame = static_cast<float>(Seconds(last_, t0));
    if (screenshot_) frame = firstFrame_ && options_.screenshotAfter <= 0 ? 0 : kScreenshotFrame;
    last_ = t0;
    engine_.Tick(firstFrame_ && !screenshot_ ? 0 : frame);
    Uint64 t1 = SDL_GetPerformanceCounter();
    if (engine_.app().quitRequested()) return false;

    renderer_.SetPadCursor(pump_->padCursorShown(), pump_->padCursor());
    renderer_.Render(width, height);
    Uint64 t2 = SDL_GetPerformanceCounter();
    if (screenshot_ && engine_.clock.time + 1e-4 >= options_.screenshotAfter) {
        if (!render::SaveScreenshot(options_.screenshot, width, height)) {
            std::fprintf(stderr, "vaultline: cannot write %s\n", options_.screenshot.c_str());
            exitCode_ = 1;
        }
        stats_.Add(Seconds(t0, t1), Seconds(t1, t2), 0, Seconds(frameStart, t2), engine_.runPart);
        return false;
    }
    window_.Swap();
    const Uint64 t3 = SDL_GetPerformanceCounter();
    if (firstFrame_ && options_.printStats) {
        // Tools time the start of the game by this line.
        std::printf("first frame presented\n");
        std::fflush(stdout);
    }
    // A frame counts in the part of the run (engine_.runPart) its simulation
    // ended in.
#ifdef __EMSCRIPTEN__
    // The browser presents after the frame's callback returns: a frame is the
    // time from one frame's start to the next.
    if (lastFrameStart_)
        stats_.Add(Seconds(t0, t1), Seconds(t1, t2), Seconds(t2, t3),
                   Seconds(lastFrameStart_, frameStart), engine_.runPart);
    lastFrameStart_ = frameStart;
#else
    stats_.Add(Seconds(t0, t1), Seconds(t1, t2), Seconds(t2, t3), Seconds(frameStart, t3),
               engine_.runPart);
#endif
    // A new scene draws first in the frame that asked for it, before its
    // Starts have run (runners without their models); the frame after it is
    // its first whole one.
    if (sceneChangeStart_) {
        stats_.AddSceneChange(Seconds(sceneChangeStart_, t3));
        sceneChangeStart_ = 0;
    }
    if (!firstFrame_ && engine_.activeScene() != sceneBefore) sceneChangeStart_ = frameStart;
    firstFrame_ = false;
    return true;
}

int WindowedRun::Finish() {
    stats_.SetWall(Seconds(start_, SDL_GetPerformanceCounter()));
    if (options_.printStats) {
        const auto& c = renderer_.counts();
        std::printf(
            "%s; last frame %d draw calls, %d mesh instances, %d particles, %d interface quads; "
            "%dx%d on %s\n",
            stats_.Summary().c_str(), c.drawCalls, c.instances, c.particles, c.uiQuads,
            engine_.screen.width, engine_.screen.height, render::Renderer::DeviceName().c_str());
        std::fputs(stats_.PartSummaries().c_str(), stdout);
        std::fflush(stdout);
    }
    if (options_.timePasses) {
        std::printf("%s\n", renderer_.PassSummary().c_str());
        std::fflush(stdout);
    }
    ReleaseDevice();
    return exitCode_;
}

}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& options) {
    auto run = std::make_unique<WindowedRun>(engine, options);
    if (!run->Start()) return run->exitCode();
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: a frame per animation frame. The caller's
    // stack stays as it is (the engine lives there), and this never returns.
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto* r = static_cast<WindowedRun*>(self);
            if (r->Frame()) return;
            emscripten_cancel_main_loop();
            r->Finish();
            // A page cannot close itself: it says the game has ended.
            EM_ASM({
                if (window.vaultlinePage)
                    window.vaultlinePage.problem(
                        'Vaultline has ended. Reload the page to play again.');
            });
        },
        run.release(), 0, 1);
    return 0;
#else
    while (run->Frame()) {
    }
    return run->Finish();
#endif
}

}  // namespace engine
