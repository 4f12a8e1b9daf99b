#pragma once
// A ghost's way through a race: the pose of the recorded player's model
// after every physics step of a replay of the run (where it stood, how it
// leaned, what its animation was told), timed from the race's start.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

struct RunFile;

struct GhostPose {
    double time = 0;  // seconds from the race's start (before it: negative)
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float animationSpeed = 0;
    uint8_t flags = 0;                // bit i: kGhostFlags[i] is set
    std::array<uint16_t, 4> fired{};  // times each of kGhostTriggers has been fired
};

// The animation parameters a ghost's model mirrors.
extern const std::array<std::string_view, 5> kGhostFlags;
extern const std::array<std::string_view, 4> kGhostTriggers;

struct GhostTrack {
    std::vector<GhostPose> poses;
    int character = 0;

    bool empty() const { return poses.empty(); }
    // The pose at `raceTime`: position and lean between the two poses
    // around it, the parameters of the earlier; held at either end.
    GhostPose At(double raceTime) const;
};

// Replays `run` in an engine of its own, set up as `game` is (its types,
// assets, build list and levels; progress in memory, so it races no ghost of
// its own), keeping a pose after every physics step.
// An empty track, and `error` set, when the run does not replay to its finish.
GhostTrack TrackOfRun(const engine::Engine& game, const RunFile& run, std::string& error);

}  // namespace game
