#pragma once
// Plays the game the way a good player would, through the on-screen controls
// and the stick alone: in the menu it presses the play control; in a race it
// presses start, then each frame takes the line that pays on the course
// ahead, keeps clear of the platforms' edges and leans into the wall beside a
// long gap to run along it; after the finish it waits for the results to count the reward and
// presses the next-level or retry control. It never moves the runner itself.
// With a limit of races it ends the run after that many results. On a course
// without the race interface a headless run ends a moment after the finish.
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "game/autopilot/control_tap.h"
#include "game/autopilot/course_map.h"
#include "game/autopilot/lane_choice.h"
#include "game/autopilot/weave_steering.h"

namespace engine {
class Engine;
}

namespace game {

class PlayerScript;

class Autopilot {
  public:
    // How it steers once the race has started: as an able player, not at all,
    // at random, or with the stick held full to one side.
    enum class Driver { Able, Idle, Weave, Left, Right };

    struct Settings {
        Driver driver = Driver::Able;
        uint64_t weaveSeed = 1;         // the weave driver's steering
        float startDelay = 0.5f;        // seconds of the scene before start is pressed
        float lookAheadSeconds = 0.6f;  // how far ahead it plans, at the runner's speed
        float edgeMargin = 1.5f;        // kept from a platform's side edges
        float fullStickOffset = 1.0f;   // units off the line that give a full stick
        float wallReach = 10.0f;        // how far aside a wall may be to run along it
        float quitAfterEnd = 2.0f;      // headless, no interface: seconds after the finish
        float menuDelay = 1.0f;         // seconds of the menu before play is pressed
        float resultsDelay = 0.5f;      // seconds after the count before next or retry
        float retapSeconds = 2.0f;      // a control still shown is pressed again after this
        int races = 0;                  // results before the run ends; 0: no limit
    };

    Autopilot() : weave_(settings_.weaveSeed) {}
    explicit Autopilot(const Settings& settings)
        : settings_(settings), weave_(settings.weaveSeed) {}

    void BeforeFrame(engine::Engine& engine);

    // The stick for the runner on the surveyed course, from -1 to 1.
    float Steer(const PlayerScript& player);
    // Where it wants the runner to be, across the course (world x): on the
    // line that pays (see LaneChoosing), kept clear of the platforms' edges.
    float TargetX(const PlayerScript& player);

    const CourseMap& map() const { return map_; }
    float stick() const { return stick_; }
    int results() const { return results_; }

  private:
    // Starts over when the active scene is a new one.
    void EnterScene(engine::Engine& engine);
    void MenuFrame(engine::Engine& engine);
    void RaceFrame(engine::Engine& engine);
    void PressStart(engine::Engine& engine);
    // Presses the control now and then while it stays shown; false if there is none.
    bool PressNowAndThen(engine::Engine& engine, engine::Button* control);
    static float RunAlong(const CourseBox& wall, float x);

    Settings settings_;
    WeaveSteering weave_;
    CourseMap map_;
    LaneChoosing lanes_;
    float held_ = 0;  // the line chosen in the last frame
    ControlTap tap_;
    engine::Ref<engine::Node> sceneRoot_;  // tells one scene from the next
    engine::Ref<PlayerScript> player_;
    double seenAt_ = 0;
    double endedAt_ = -1;
    double countedAt_ = -1;
    double pressedAt_ = -1;
    float stick_ = 0;
    int results_ = 0;
};

}  // namespace game
