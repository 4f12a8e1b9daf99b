#pragma once
// The three lanes of a course (left, centre, right) and what a level puts in
// them: where each lane feature lies along the course, which lanes are open
// there, and, for every gate, which lanes run safe to the next gate and what
// each of them pays in speed. Reading a description checks it with this plan;
// the race scene is built from it.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/level_description.h"

namespace game {

constexpr double kCourseWidth = 10;  // every platform is this wide
constexpr double kLaneWidth = kCourseWidth / kLaneCount;

// Lane words: "left", "centre", "right", a span "left-centre" or
// "centre-right", or "all".
std::optional<std::pair<int, int>> ParseLanes(const std::string& word);
std::string LanesText(int lo, int hi);
// Across the course, from its centre line.
inline double LaneLeftEdge(int lane) {
    return -kCourseWidth / 2 + lane * kLaneWidth;
}
inline double LaneCentre(int lane) {
    return LaneLeftEdge(lane) + kLaneWidth / 2;
}
// The lane a point across the course lies in.
int LaneAt(double x);

using LaneMask = unsigned;  // bit i: lane i
constexpr LaneMask kAllLanes = (1u << kLaneCount) - 1;
inline LaneMask MaskOf(int lo, int hi) {
    return ((1u << (hi + 1)) - 1) & ~((1u << lo) - 1);
}

// What a gate offers the rivals that pass it.
struct GateLanes {
    LaneMask safe = kAllLanes;             // open all the way to the next gate
    std::array<double, kLaneCount> pay{};  // speed the lane's features give a rival
};

struct CoursePlan {
    std::vector<double> segmentZ;  // where each segment begins along the course
    std::vector<GateLanes> gates;  // one per checkpoint, in course order
};

// Walks the course once; throws LevelError naming `file`:line for a lane
// feature off the course, two features in one lane, a hole or bridge that
// runs past its platform, a split whose sides do not meet again, or a gate
// with no safe lane to the next.
CoursePlan PlanCourse(const LevelDescription& level, const std::string& file);

}  // namespace game
