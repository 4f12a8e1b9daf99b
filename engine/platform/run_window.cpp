#include "engine/platform/run_window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <future>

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
    auto mixer = MakeSdlMixer(engine.log);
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

}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    GlWindow window;  // made first, so the renderer goes while its context is still there
    // The font bakes, and the first scene loads (its sounds decoding), while
    // the display and the GL context open.
    render::Renderer renderer(engine);
    renderer.Prepare();
    engine.headless = false;
    InstallMixer(engine);
    // Sources let go of the device before it closes: every way out of the run
    // puts the null mixer back.
    auto releaseDevice = [&engine] { engine.SetMixer(MakeNullMixer(engine.clock, engine.log)); };
    auto fail = [&](const std::string& why) {
        engine.log.Error(why);
        std::fprintf(stderr, "vaultline: %s\n", why.c_str());
        releaseDevice();
        return 1;
    };
    // The window's depth buffer (8 MB at 1920x1080, held whether used or
    // not) only serves a 3D picture drawn straight into the window. Decided
    // before the first scene's thread starts, which may read the settings.
    WindowOptions windowOptions = options;
    windowOptions.depthBuffer = engine.renderSettings.PictureInWindow();
    std::future<bool> firstScene;
    if (options.loadFirstScene)
        firstScene = std::async(std::launch::async, [&] {
            // What the first frame reads from files is read here too.
            if (!options.loadFirstScene(engine)) return false;
            if (const Scene* scene = engine.activeScene())
                engine.persistentScene().System<AnimationAssets>().ReadAhead(*scene);
            renderer.Prefetch();
            return true;
        });
    std::string error;
    bool opened = false;
    {
        // After the audio device: a load holds the loader's lock, and the
        // device's set-up loads libraries of its own.
        GlDriverPreload driver(GlDriverPreload::MesaDriverFile());
        opened = window.Open(windowOptions, error);
    }
    if (firstScene.valid()) {
        bool loaded = false;
        try {
            loaded = firstScene.get();
        } catch (...) {
            releaseDevice();
            throw;
        }
        if (!loaded) {
            releaseDevice();
            return 1;
        }
    }
    if (!opened) return fail(error);
    if (!renderer.Init(error)) return fail("renderer: " + error);
    renderer.TimePasses(options.timePasses);
    LoadControllerMappings(engine.assetRoot);
    InputPump pump(window.window());

    bool screenshot = !options.screenshot.empty();
    FocusPause focus;
    int exitCode = 0;
    FrameStats stats;
    Uint64 start = SDL_GetPerformanceCounter(), last = start;
    Uint64 sceneChangeStart = 0;  // the start of a frame that replaced the scene
    for (bool firstFrame = true;; firstFrame = false) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        const Scene* sceneBefore = engine.activeScene();
        PumpResult events = pump.Poll(engine.input);
        if (events.quit) break;
        if (events.toggleFullscreen) window.ToggleFullscreen();
        // A screenshot run renders on whether or not the window has focus.
        if (!screenshot) focus.Update(events, engine, options.onFocusLost);
        // A minimised window has nothing to show; the game goes on without spinning.
        if (!screenshot && (SDL_GetWindowFlags(window.window()) & SDL_WINDOW_MINIMIZED))
            SDL_Delay(10);
        int width = 0, height = 0;
        window.DrawableSize(width, height);
        engine.screen = {width, height};
        if (options.beforeFrame) options.beforeFrame(engine);

        Uint64 t0 = SDL_GetPerformanceCounter();
        float frame = static_cast<float>(Seconds(last, t0));
        if (screenshot) frame = firstFrame && options.screenshotAfter <= 0 ? 0 : kScreenshotFrame;
        last = t0;
        engine.Tick(firstFrame && !screenshot ? 0 : frame);
        Uint64 t1 = SDL_GetPerformanceCounter();
        if (engine.app().quitRequested()) break;

        renderer.SetPadCursor(pump.padCursorShown(), pump.padCursor());
        renderer.Render(width, height);
        Uint64 t2 = SDL_GetPerformanceCounter();
        if (screenshot && engine.clock.time + 1e-4 >= options.screenshotAfter) {
            if (!render::SaveScreenshot(options.screenshot, width, height)) {
                std::fprintf(stderr, "vaultline: cannot write %s\n", options.screenshot.c_str());
                exitCode = 1;
            }
            stats.Add(Seconds(t0, t1), Seconds(t1, t2), 0, Seconds(frameStart, t2));
            break;
        }
        window.Swap();
        const Uint64 t3 = SDL_GetPerformanceCounter();
        if (firstFrame && options.printStats) {
            // Tools time the start of the game by this line.
            std::printf("first frame presented\n");
            std::fflush(stdout);
        }
        stats.Add(Seconds(t0, t1), Seconds(t1, t2), Seconds(t2, t3), Seconds(frameStart, t3));
        // A new scene draws first in the frame that asked for it, before its
        // Starts have run (runners without their models); the frame after it is
        // its first whole one.
        if (sceneChangeStart) {
            stats.AddSceneChange(Seconds(sceneChangeStart, t3));
            sceneChangeStart = 0;
        }
        if (!firstFrame && engine.activeScene() != sceneBefore) sceneChangeStart = frameStart;
    }
    stats.SetWall(Seconds(start, SDL_GetPerformanceCounter()));
    if (options.printStats) {
        const auto& c = renderer.counts();
        std::printf(
            "%s; last frame %d draw calls, %d mesh instances, %d particles, %d interface quads; "
            "%dx%d on %s\n",
            stats.Summary().c_str(), c.drawCalls, c.instances, c.particles, c.uiQuads,
            engine.screen.width, engine.screen.height, render::Renderer::DeviceName().c_str());
        std::fflush(stdout);
    }
    if (options.timePasses) {
        std::printf("%s\n", renderer.PassSummary().c_str());
        std::fflush(stdout);
    }
    releaseDevice();
    return exitCode;
}

}  // namespace engine
