#include "app/game_autopilot.h"

#include <memory>

#include "app/autopilot.h"
#include "app/options.h"
#include "game/autopilot/autopilot.h"

namespace app {
namespace {

class GameAutopilot : public Autopilot {
  public:
    explicit GameAutopilot(const game::Autopilot::Settings& s) : pilot_(s) {}
    void BeforeFrame(engine::Engine& engine) override { pilot_.BeforeFrame(engine); }

  private:
    game::Autopilot pilot_;
};

}  // namespace

void RegisterGameAutopilot(const Options& options, game::Autopilot::Driver driver) {
    game::Autopilot::Settings settings;
    settings.driver = driver;
    settings.weaveSeed = options.seed.value_or(1);
    // A headless run of a scene file is one race (tests and benchmarks run them so),
    // and so is a headless run that records the run.
    const bool oneRace =
        options.headless && (!options.sceneFile.empty() || !options.recordRun.empty());
    settings.races = options.races.value_or(oneRace ? 1 : 0);
    RegisterAutopilot(
        [settings](engine::Engine&) { return std::make_unique<GameAutopilot>(settings); });
}

}  // namespace app
