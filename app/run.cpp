#include "app/run.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/autopilot.h"
#include "app/check_levels.h"
#include "app/engine_setup.h"
#include "app/game_autopilot.h"
#include "app/headless_run.h"
#include "app/options.h"
#include "app/script_player.h"
#include "app/trace.h"
#include "app/verify_run.h"
#include "engine/app/app_services.h"
#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"
#include "engine/platform/display_check.h"
#include "engine/platform/run_window.h"
#include "game/race/game_manager.h"
#include "game/runs/ghost_runner.h"
#include "game/runs/run_recorder.h"

namespace app {
namespace {

// Bad arguments, and script or trace errors found before the run, give kUsage. A missing display,
// a scene that cannot be loaded or a script action that fails during the run gives kFailure.
constexpr int kOk = 0, kFailure = 1, kUsage = 2;

int Usage(const std::string& message) {
    std::fprintf(stderr, "vaultline: %s\n(vaultline --help lists the options)\n", message.c_str());
    return kUsage;
}

// A scene file named on the command line is looked for where the user stands
// first, then (as every scene file) in the asset folder. False, having said
// why, when the scene cannot be loaded.
bool LoadFirstScene(engine::Engine& engine, const Options& o) {
    try {
        std::error_code ec;
        if (!o.sceneFile.empty())
            engine.LoadSceneFile(std::filesystem::exists(o.sceneFile, ec)
                                     ? std::filesystem::absolute(o.sceneFile, ec).string()
                                     : o.sceneFile);
        else
            engine.LoadScene(o.sceneIndex);
    } catch (const engine::SceneError& e) {
        std::fprintf(stderr, "vaultline: %s\n", e.what());
        return false;
    }
    return true;
}

int RunWithWindow(engine::Engine& engine, const Options& o, ScriptPlayer* script,
                  Autopilot* pilot) {
    engine::WindowOptions w;
    if (o.size) std::tie(w.width, w.height) = *o.size;
    w.icon = engine.assetRoot + "/icons/vaultline_64.png";
    w.screenshot = o.screenshot;
    w.screenshotAfter = o.after.value_or(0);
    w.printStats = o.stats;
    w.timePasses = o.passTimes;
    // The first scene loads while the window opens.
    w.loadFirstScene = [&o](engine::Engine& e) { return LoadFirstScene(e, o); };
    // Losing the screen pauses a running race as Escape would, but never
    // resumes one that is already paused (Escape toggles).
    w.onFocusLost = [](engine::Engine& e) {
        game::GameManager* gm = game::GameManager::Instance.get();
        if (gm && gm->gameStarted && !gm->gamePaused && !gm->gameEnded)
            e.input.PressKey(engine::Key::Escape);
    };
    long long frame = 0;
    std::optional<long long> limit = o.frames;
    w.beforeFrame = [script, pilot, frame, limit](engine::Engine& e) mutable {
        if (limit && frame >= *limit) {
            e.app().Quit();
            return;
        }
        if (script) script->BeforeFrame(frame);
        if (pilot) pilot->BeforeFrame(e);
        ++frame;
    };
    return engine::RunWindowed(engine, w);
}

// What a run holds. On the heap: in the browser the frame loop goes on after
// Run has been left (the page calls each frame), so whatever the frames reach
// lives here, never in Run's own locals.
struct RunState {
    Options options;
    engine::Engine engine;
    std::optional<ScriptPlayer> script;
    std::optional<Trace> trace;
    std::optional<game::RunRecorder> recorder;
    std::unique_ptr<Autopilot> pilot;
};

}  // namespace

int Run(const std::vector<std::string>& args) {
    auto state = std::make_unique<RunState>();
    Options& o = state->options;
    try {
        o = ParseOptions(args);
    } catch (const UsageError& e) {
        return Usage(e.what());
    }
    if (o.help) {
        std::fputs(UsageText(), stdout);
        return kOk;
    }
    if (o.version) {
        std::puts("vaultline " VAULTLINE_VERSION);
        return kOk;
    }
    if (!o.verifyRun.empty()) return VerifyRun(o);
    if (std::string why; !o.headless && !engine::DisplayAvailable(why)) {
        std::fprintf(stderr, "vaultline: %s; run with --headless to play without a window\n",
                     why.c_str());
        return kFailure;
    }

    if (o.checkLevels) return CheckLevels(o);

    engine::Engine& engine = state->engine;
    SetUpEngine(engine, o);

    // Everything that can be found wrong before the run is found now.
    std::optional<ScriptPlayer>& script = state->script;
    std::optional<Trace>& trace = state->trace;
    try {
        if (!o.script.empty()) {
            Script s = LoadScript(o.script);
            CheckScript(s, engine.registry);
            script.emplace(std::move(s), engine);
        }
        if (!o.trace.empty()) {
            trace.emplace(engine, o.traceFields);
            trace->Open(o.trace);
        }
    } catch (const ScriptError& e) {
        return Usage(e.what());
    } catch (const UsageError& e) {
        return Usage(e.what());
    }
    OpenSavedProgress(engine, o);
    if (!o.ghost.empty()) engine.settings.Set(game::GhostRunner::kGhostFileSetting, o.ghost);
    // Every race is recorded: the best run of each level is kept, and --record-run writes it.
    game::RunRecorder& recorder = state->recorder.emplace(engine);
    recorder.recordFile = o.recordRun;
    if (o.autopilot) RegisterGameAutopilot(o);
    std::unique_ptr<Autopilot>& pilot = state->pilot;
    if (o.autopilot) pilot = MakeAutopilot(engine);

    if (!o.headless) {
        if (trace) engine.onFixedStep = [&trace] { trace->Step(); };
#ifdef __EMSCRIPTEN__
        // The page's frames run the game from here on, for as long as it is open.
        state.release();
#endif
        try {
            const int code = RunWithWindow(engine, o, script ? &*script : nullptr, pilot.get());
            return code == kOk && recorder.recordFileFailed() ? kFailure : code;
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "vaultline: %s\n", e.what());
            return kFailure;
        }
    }

    if (!LoadFirstScene(engine, o)) return kFailure;
    HeadlessResult r;
    try {
        r = RunHeadless(engine, o, script ? &*script : nullptr, trace ? &*trace : nullptr,
                        pilot.get());
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "vaultline: %s\n", e.what());
        return kFailure;
    }
    double ratio = r.wallSeconds > 0 ? r.simulatedSeconds / r.wallSeconds : 0;
    std::fflush(stdout);
    std::fputs(fmt::format("simulated {:.2f} s in {:.2f} s ({:.2f} x real time)\n",
                           r.simulatedSeconds, r.wallSeconds, ratio)
                   .c_str(),
               stdout);
    // A run asked for with --record-run that could not be written is no success.
    return recorder.recordFileFailed() ? kFailure : kOk;
}

}  // namespace app
