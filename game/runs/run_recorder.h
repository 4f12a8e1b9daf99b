#pragma once
// Records every race the player runs: when a race scene (one with a build
// index) comes in, it draws the race's seed from the run's generator and
// seeds the generator with it, notes the clock and the character, and from
// then on keeps every frame's time step and input (engine.onFrameInput) in a
// packed stream. When the player crosses the finish the run is complete: it
// is written to `recordFile` when one is given (--record-run), and kept as
// the level's best run beside the saved progress when it beats the one kept
// there (or none is). A race left before the finish keeps nothing.
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/input/input_stream.h"
#include "game/runs/run_file.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {

class PlayerScript;

class RunRecorder {
  public:
    explicit RunRecorder(engine::Engine& engine);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    std::string recordFile;  // --record-run: every finished run is written here

    // Whether a finished run could not be written to `recordFile` (the game
    // plays on; the run's exit says the file asked for is missing).
    bool recordFileFailed() const { return recordFileFailed_; }

    // The run of the last race finished; none before the first finish.
    const std::optional<RunFile>& lastRun() const { return lastRun_; }
    bool recording() const { return recording_; }

  private:
    void OnFrameInput();
    void Record();
    void Begin(engine::Scene& scene);
    void Finish();
    void KeepBest(const RunFile& run);

    engine::Engine& engine_;
    const engine::Scene* scene_ = nullptr;
    bool recording_ = false;
    bool recordFileFailed_ = false;
    engine::Ref<PlayerScript> player_;
    RunFile run_;
    engine::InputStreamWriter stream_;
    std::optional<RunFile> lastRun_;
    double previousTime_;
};

}  // namespace game
