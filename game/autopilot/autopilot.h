#pragma once
// Plays the player's runner the way a good player would, through the stick
// alone: it presses start, then each frame steers towards the platform ahead,
// keeps clear of its edges and leans into the wall beside a long gap to run
// along it. It never moves the runner itself. A headless run is ended a
// moment after the race is over.
#include "engine/core/ref.h"
#include "game/autopilot/course_map.h"

namespace engine {
class Engine;
}

namespace game {

class PlayerScript;

class Autopilot {
  public:
    struct Settings {
        float startDelay = 0.5f;        // seconds of the scene before start is pressed
        float lookAheadSeconds = 0.6f;  // how far ahead it plans, at the runner's speed
        float edgeMargin = 1.5f;        // kept from a platform's side edges
        float fullStickOffset = 1.0f;   // units off the line that give a full stick
        float wallReach = 10.0f;        // how far aside a wall may be to run along it
        float quitAfterEnd = 2.0f;      // headless: seconds after the finish before quitting
    };

    Autopilot() = default;
    explicit Autopilot(const Settings& settings) : settings_(settings) {}

    void BeforeFrame(engine::Engine& engine);

    // The stick for the runner on the surveyed course, from -1 to 1.
    float Steer(const PlayerScript& player) const;
    // Where it wants the runner to be, across the course (world x).
    float TargetX(const PlayerScript& player) const;

    const CourseMap& map() const { return map_; }
    float stick() const { return stick_; }

  private:
    void PressStart(engine::Engine& engine);

    Settings settings_;
    CourseMap map_;
    engine::Ref<PlayerScript> player_;
    double seenAt_ = 0;
    double endedAt_ = -1;
    float stick_ = 0;
};

}  // namespace game
