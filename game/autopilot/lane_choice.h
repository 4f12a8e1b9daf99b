#pragma once
// How the autopilot picks its line across the course: it looks a second and
// a half ahead at its speed and weighs each line it could be on by what the
// obstacles, strips and pads in it pay, what a climb across it would take
// back (a climb brings a runner back to its own speed), and whether the
// platform under it ends while the rest of the course goes on (a hole, a
// split's short way), which it leaves in time unless a wall beside it can be
// run along.
#include <vector>

#include "game/autopilot/course_map.h"

namespace game {

struct LaneView {
    glm::vec3 feet{0};
    float speed = 8, defaultSpeed = 8, strafeSpeed = 6;
};

struct LaneChoice {
    float x = 0;
    const CourseBox* wall = nullptr;  // a wall to run along instead of the platform
};

class LaneChoosing {
  public:
    static constexpr float kLookAheadSeconds = 1.6f;

    // `held` is the line chosen last time (kept unless another is better).
    LaneChoice Choose(const CourseMap& map, const LaneView& view, float held);

  private:
    struct Line {
        float x = 0;
        float value = 0;
        const CourseBox* wall = nullptr;
    };
    void Gather(const CourseMap& map, float z0, float z1);
    bool Underfoot(float x, float z, float top) const;
    Line Weigh(const CourseMap& map, const LaneView& view, float x) const;

    std::vector<const CourseBox*> platforms_;  // those in the stretch ahead
    std::vector<float> candidates_;
};

}  // namespace game
