#pragma once
// Losing the screen (focus, or the app sent to the background) pauses the
// game once and holds the sound; coming back resumes only the sound; the
// race stays paused until the player resumes it.
#include <functional>

namespace engine {

class Engine;
struct PumpResult;

class FocusPause {
  public:
    // `onLost` replaces the default Escape press when set.
    void Update(const PumpResult& events, Engine& engine,
                const std::function<void(Engine&)>& onLost);
    bool away() const { return away_; }

  private:
    bool away_ = false;
};

}  // namespace engine
