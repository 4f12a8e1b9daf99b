#pragma once
// Plays a script into the engine, frame by frame.
#include "app/script.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

class ScriptPlayer {
  public:
    ScriptPlayer(Script script, engine::Engine& engine);
    // Before the Tick of `frame`: every action now due acts, once. An action
    // that cannot act (no object of its type) throws ScriptError.
    void BeforeFrame(long long frame);
    bool finished() const { return remaining_ == 0; }

  private:
    bool Due(const ScriptAction& a, long long frame) const;
    void Act(const ScriptAction& a);
    void ApplyStick();

    // Due actions are taken from the fronts of two queues, one per clock,
    // each in the order its actions come due (lines in file order on a tie).
    void CollectDue(const std::vector<size_t>& queue, size_t& next, long long frame);

    Script script_;
    engine::Engine& engine_;
    std::vector<bool> done_;
    size_t remaining_;
    std::vector<size_t> byFrame_, byTime_;
    size_t nextFrame_ = 0, nextTime_ = 0;
    std::vector<size_t> due_;            // this frame's, reused
    std::vector<engine::Key> released_;  // keys tapped last frame, let go now
    const engine::Scene* stickScene_ = nullptr;
};

}  // namespace app
