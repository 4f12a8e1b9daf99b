#pragma once
// The headless run: fixed frame time, script and autopilot before each frame,
// the trace after each physics step, until quit or the frame limit.
namespace engine {
class Engine;
}

namespace app {

class Autopilot;
class ScriptPlayer;
class Trace;
struct Options;

struct HeadlessResult {
    long long frames = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;
};

constexpr long long kDefaultHeadlessFrames = 3600;
// With --races K and no --frames, the run may last K times this long.
constexpr double kSecondsPerRaceLimit = 180;

// The frame limit of a headless run with these options.
long long HeadlessFrameLimit(const Options& options);

// Throws ScriptError when an action cannot act.
HeadlessResult RunHeadless(engine::Engine& engine, const Options& options, ScriptPlayer* script,
                           Trace* trace, Autopilot* autopilot);

}  // namespace app
