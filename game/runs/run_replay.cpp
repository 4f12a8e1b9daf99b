/*
 * Plays a recorded run back through the engine and checks the result against what the run claims.
 * ReplayRun puts the run's character, level and clock in place, loads the scene, then decodes one
 * frame at a time and ticks the engine with it. The onFrameInput hook feeds the decoded frame to
 * the input during the tick, so decoding has to come first. CompareWithClaims turns the outcome
 * into text, empty when time and place agree.
 */
#include "game/runs/run_replay.h"

#include <fmt/format.h>

#include "engine/app/engine.h"
#include "engine/input/input_stream.h"
#include "engine/store/store.h"
#include "engine/ui/widget.h"
#include "game/common/saved_progress.h"
#include "game/course/distance_meter.h"
#include "game/race/game_manager.h"
#include "game/runner/player_script.h"
#include "game/runs/run_file.h"

namespace game {

namespace {
constexpr double kReplayGrace = 60;  // seconds of game time
}  // namespace

ReplayOutcome ReplayRun(engine::Engine& engine, const RunFile& run,
                        const std::function<void()>& afterStep) {
    ReplayOutcome out;
    // Character, level and clock are set before LoadScene, so whatever the scene reads while being
    // made matches the recording.
    engine.store().SetInt(progress::kChoosenCharacter, run.character);
    // The race is the level the player was on: its HUD shows its own number.
    engine.store().SetInt(progress::kLevelProgression, run.scene);
    engine::Clock& clock = engine.clock;
    clock.time = run.clock.time;
    clock.fixedTime = run.clock.fixedTime;
    // The recorder stored its frame count less one, because its hook runs after the count has
    // moved on; the first Tick brings it level again.
    clock.frameCount = run.clock.frame;
    clock.stepCount = run.clock.step;
    try {
        engine.LoadScene(run.scene);
    } catch (const std::exception& e) {
        out.error = fmt::format("level {} does not exist ({})", run.level, e.what());
        return out;
    }
    // The hook below keeps this pointer for the whole replay. Player and GameManager are the same
    // two objects the recorder requires before it starts recording.
    PlayerScript* player = engine.activeScene()->FindObjectOfType<PlayerScript>(true);
    if (!player || !engine.activeScene()->FindObjectOfType<GameManager>(true)) {
        out.error = fmt::format("scene {} is not a race", run.scene);
        return out;
    }

    engine::InputStreamReader stream(run.frames);
    engine::InputFrame frame;
    bool first = true;
    engine.onFrameInput = [&] {
        // Seeding waits for the first frame because the recorder also seeds in its first hook
        // call, after the scene is loaded. Seeding earlier would let draws made during loading
        // shift the sequence.
        if (first) engine.random.Seed(run.seed);
        first = false;
        engine::ApplyFrame(frame, engine.input, engine.screen);
        // The stick is set apart from the rest of the input because the recorder saved the
        // joystick's final value, which touches alone may not reproduce.
        if (engine::FloatingJoystick* stick = player->joystick.get())
            stick->SetScripted(frame.stick);
    };
    engine.onFixedStep = afterStep;
    // A race that runs on well past the time it claims will not finish as it
    // claims, and an hour of waiting at the start is no race: a replay stops
    // there, so a damaged or hostile stream costs a bounded replay.
    auto overrun = [&] {
        const GameManager* race = GameManager::Instance.get();
        // This limit counts from the scene's creation, 3600 + 60 = 3660 s of game time, and holds
        // even if the race never starts. The next one counts race time: a run claiming 45 s is
        // stopped once it passes 105 s.
        if (clock.time - run.clock.time > kMaxRunSeconds + kReplayGrace) return true;
        return race && race->gameStarted && race->RaceTime() > run.time + kReplayGrace;
    };
    try {
        while (stream.Next(frame)) {
            // framesRead already includes the frame just decoded, so with a frameCount of 100 the
            // 101st frame stops the replay before it is played.
            if (static_cast<long long>(stream.framesRead()) > run.frameCount) {
                out.error = fmt::format("the stream holds more than the {} frames it claims",
                                        run.frameCount);
                break;
            }
            if (overrun()) {
                out.error = fmt::format(
                    "the race has not finished {:.0f} s after the time it claims", kReplayGrace);
                break;
            }
            engine.Tick(frame.dt);
            const GameManager* race = GameManager::Instance.get();
            // Checked right after the tick, since the recorder appends nothing once it sees
            // gameEnded: the frame that ends the race is the last one in the stream.
            if (race && race->gameEnded) {
                out.finished = true;
                out.milliseconds = race->RaceMilliseconds();
                if (auto* meter = player->node().GetComponent<DistanceMeter>())
                    out.place = meter->positionInRace;
                break;
            }
        }
        // A finish must fall exactly on the last frame, both in the stream and by frameCount.
        // Otherwise error is set although finished is true, so callers have to test ok() first.
        if (out.ok() && !out.finished)
            out.error = fmt::format("the stream ends after {} frames, before the finish",
                                    stream.framesRead());
        else if (out.ok() &&
                 (!stream.atEnd() || static_cast<long long>(stream.framesRead()) != run.frameCount))
            out.error = fmt::format("the race finishes at frame {}, but the run holds {} frames",
                                    stream.framesRead(), run.frameCount);
    } catch (const engine::InputStreamError& e) {
        out.error = fmt::format("the stream is damaged at {}", e.what());
    }
    // Both hooks must go before returning: the input hook refers to locals of this function.
    engine.onFrameInput = nullptr;
    engine.onFixedStep = nullptr;
    return out;
}

// A failed replay reports only its error, as its time and place mean nothing. Times are compared
// as whole milliseconds, so no floating-point rounding enters; seconds are only for the text.
std::string CompareWithClaims(const RunFile& run, const ReplayOutcome& replay) {
    if (!replay.ok()) return replay.error;
    std::string differs;
    if (replay.milliseconds != run.Milliseconds())
        differs = fmt::format("time {:.3f} claimed, the replay finishes in {:.3f}",
                              static_cast<double>(run.Milliseconds()) / 1000.0,
                              static_cast<double>(replay.milliseconds) / 1000.0);
    if (replay.place != run.place)
        differs += fmt::format("{}place {} claimed, the replay finishes {}",
                               differs.empty() ? "" : "; ", run.place, replay.place);
    return differs;
}

}  // namespace game
