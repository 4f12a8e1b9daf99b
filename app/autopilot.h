#pragma once
// The seam for the game's autopilot (`--autopilot`): the game registers a
// maker once; a run that asks for the autopilot makes one for its engine and
// calls it before every frame, after the script.
#include <functional>
#include <memory>

namespace engine {
class Engine;
}

namespace app {

class Autopilot {
  public:
    virtual ~Autopilot() = default;
    // Steers for the coming frame (the stick, the axis, bound calls).
    virtual void BeforeFrame(engine::Engine& engine) = 0;
};

using AutopilotMaker = std::function<std::unique_ptr<Autopilot>(engine::Engine&)>;

void RegisterAutopilot(AutopilotMaker maker);
// Null (and an information line) when no autopilot is registered.
std::unique_ptr<Autopilot> MakeAutopilot(engine::Engine& engine);

}  // namespace app
