#include "app/game_autopilot.h"

#include <memory>

#include "app/autopilot.h"
#include "game/autopilot/autopilot.h"

namespace app {
namespace {

class GameAutopilot : public Autopilot {
  public:
    void BeforeFrame(engine::Engine& engine) override { pilot_.BeforeFrame(engine); }

  private:
    game::Autopilot pilot_;
};

}  // namespace

void RegisterGameAutopilot() {
    RegisterAutopilot([](engine::Engine&) { return std::make_unique<GameAutopilot>(); });
}

}  // namespace app
