/*
 * Replays a recorded run in an engine of its own and compares the outcome with what the file
 * claims. Data goes from the loaded file through the replay to the comparison, whose empty string
 * means that they agree.
 */
#include "app/verify_run.h"

#include <fmt/format.h>

#include <cstdio>

#include "app/engine_setup.h"
#include "app/options.h"
#include "engine/app/engine.h"
#include "game/runs/run_file.h"
#include "game/runs/run_replay.h"

namespace app {

int VerifyRun(const Options& options) {
    game::RunFile run;
    try {
        run = game::LoadRunFile(options.verifyRun);
    } catch (const game::RunFileError& e) {
        std::fprintf(stderr, "vaultline: not a run file: %s\n", e.what());
        return 1;
    }
    Options o = options;
    o.headless = true;
    o.save.reset();  // a replay keeps its progress in memory
    engine::Engine engine;
    SetUpEngine(engine, o);
    // Must follow the reset of o.save above, which it reads through these options.
    OpenSavedProgress(engine, o);
    engine.log.echo = false;
    const game::ReplayOutcome replay = game::ReplayRun(engine, run);
    const std::string differs = game::CompareWithClaims(run, replay);
    if (!differs.empty()) {
        std::fprintf(stderr, "vaultline: %s: not verified: %s\n", options.verifyRun.c_str(),
                     differs.c_str());
        return 1;
    }
    // The level comes from the file, time and place from the replay; 83456 milliseconds print as
    // 83.456.
    std::puts(fmt::format("verified: level {} time {:.3f} place {}", run.level,
                          static_cast<double>(replay.milliseconds) / 1000.0, replay.place)
                  .c_str());
    return 0;
}

}  // namespace app
