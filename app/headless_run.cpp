/*
 * Steps an engine with a constant frame time, so a run's length is counted in frames and not by
 * the machine's speed. Script and autopilot act before each tick.
 */
#include "app/headless_run.h"

#include <chrono>
#include <cmath>

#include "app/autopilot.h"
#include "app/options.h"
#include "app/script_player.h"
#include "app/trace.h"
#include "engine/app/app_services.h"
#include "engine/app/engine.h"

namespace app {

long long HeadlessFrameLimit(const Options& o) {
    if (o.frames) return *o.frames;
    // A recorded autopilot run is one race, however long.
    const int races = o.races.value_or(o.autopilot && !o.recordRun.empty() ? 1 : 0);
    // Two races at 60 fps may last 2 * 180 * 60 = 21600 frames; ceil keeps a part frame.
    if (races) return static_cast<long long>(std::ceil(races * kSecondsPerRaceLimit * o.fps));
    return kDefaultHeadlessFrames;
}

HeadlessResult RunHeadless(engine::Engine& engine, const Options& o, ScriptPlayer* script,
                           Trace* trace, Autopilot* autopilot) {
    if (trace) engine.onFixedStep = [trace] { trace->Step(); };
    const float frameSeconds = 1.0f / o.fps;
    const long long limit = HeadlessFrameLimit(o);
    const double startTime = engine.clock.time;
    auto wallStart = std::chrono::steady_clock::now();

    HeadlessResult r;
    while (r.frames < limit && !engine.app().quitRequested()) {
        if (script) script->BeforeFrame(r.frames);
        if (autopilot) autopilot->BeforeFrame(engine);
        engine.Tick(frameSeconds);
        ++r.frames;
    }
    // The hook holds a bare pointer to the caller's trace, so it is removed before a later tick
    // could use it.
    engine.onFixedStep = nullptr;
    r.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    r.simulatedSeconds = engine.clock.time - startTime;
    return r;
}

}  // namespace app
