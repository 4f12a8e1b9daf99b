#pragma once
// Replays a recorded run headless: the race scene is made on the clock the
// run notes, the generator is seeded with the run's seed at the race's first
// frame, and every frame gets the run's time step and input, until the
// player crosses the finish. The same frames give the same race, bit for bit,
// whatever machine or frame rate the run was recorded at.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace game {

struct RunFile;

struct ReplayOutcome {
    bool finished = false;
    int64_t milliseconds = 0;  // the finishing time
    int place = 0;
    std::string error;  // why the replay could not go on (a bad stream, no such level, ...)
    bool ok() const { return error.empty(); }
};

// `engine` must be set up for the game (types, build list, assets), headless,
// on a store of its own (the run's character is written to it). `afterStep`
// is called after every physics step of the replay.
ReplayOutcome ReplayRun(engine::Engine& engine, const RunFile& run,
                        const std::function<void()>& afterStep = {});

// What a replay says of the run's claims: empty when it finishes at the
// claimed time and place, else what differs.
std::string CompareWithClaims(const RunFile& run, const ReplayOutcome& replay);

}  // namespace game
