#include "game/autopilot/lane_choice.h"

#include <algorithm>
#include <cmath>

#include "game/course/obstacles.h"

namespace game {

namespace {

constexpr float kRiseReach = 4.5f;    // a platform this much higher is climbed onto
constexpr float kDropReach = 6.0f;    // one this much lower is dropped onto
constexpr float kSideStep = 3.4f;     // across a lane, to leave it
constexpr float kLeaveMargin = 3.0f;  // units of course spare when leaving a lane
constexpr float kWallReach = 1.6f;    // a wall this near a line can be run along
constexpr float kWallSide = 0.6f;     // the line beside a wall
constexpr float kHeldBonus = 0.01f;   // between equals, the line already taken
constexpr float kMoveCost = 0.03f;    // per unit across: do not wander for nothing
constexpr float kWellIn = 0.3f;       // a line this far inside a volume surely takes it

// What taking a feature is worth, in speed, to a runner at `speed`.
float Pay(int type, const LaneView& v) {
    using T = Obstacles::ObstaclesTypes;
    const bool capped = v.speed >= v.defaultSpeed + Obstacles::kPlayerSpeedCap;
    if (type == static_cast<int>(T::Booster)) return capped ? 0.2f : 1.4f;
    return capped ? 0.05f : 0.7f;
}

}  // namespace

void LaneChoosing::Gather(const CourseMap& map, float z0, float z1) {
    platforms_.clear();
    for (const CourseBox& p : map.platforms())
        if (p.max.z >= z0 && p.min.z <= z1) platforms_.push_back(&p);
}

bool LaneChoosing::Underfoot(float x, float z, float feet) const {
    for (const CourseBox* p : platforms_)
        if (p->CoversZ(z) && p->max.y <= feet + kRiseReach && p->max.y >= feet - kDropReach &&
            (std::isnan(x) || p->CoversX(x)))
            return true;
    return false;
}

LaneChoosing::Line LaneChoosing::Weigh(const CourseMap& map, const LaneView& v, float x) const {
    Line line{x, -kMoveCost * std::abs(x - v.feet.x), nullptr};
    const float z0 = v.feet.z, z1 = z0 + v.speed * kLookAheadSeconds + 2;
    const float leave = v.speed * kSideStep / std::max(v.strafeSpeed, 1.0f) + kLeaveMargin;
    float valuedTo = z1;
    for (float z = z0 + 1; z <= z1; z += 1) {
        // Where the whole course is open air the runner jumps by itself.
        if (Underfoot(x, z, v.feet.y) || !Underfoot(std::nanf(""), z, v.feet.y)) continue;
        float back = z;
        while (back < z1 + 20 && !Underfoot(x, back, v.feet.y)) back += 1;
        if (const CourseBox* wall =
                map.WallAlong(x, v.feet.y + 1, z + 0.5f, back - 0.5f, kWallReach)) {
            line.wall = wall;
            break;
        }
        if (z - z0 < leave) {
            line.value = -100;  // too late to leave it
            return line;
        }
        valuedTo = z - leave;
        break;
    }
    for (const CourseFeature& f : map.features()) {
        if (f.box.min.z > valuedTo) break;
        if (f.box.min.z < z0 + 0.5f) continue;
        if (x < f.box.min.x + kWellIn || x > f.box.max.x - kWellIn) continue;
        const float across = std::abs(x - v.feet.x) / std::max(v.strafeSpeed, 1.0f);
        if (across > (f.box.min.z - z0) / std::max(v.speed, 1.0f)) continue;  // out of reach
        line.value += Pay(f.type, v);
    }
    // A climb across the line brings the runner back to its own speed.
    for (const CourseBox& w : map.walls())
        if (w.min.z >= z0 + 0.5f && w.min.z <= z1 && w.CoversX(x) && w.max.x - w.min.x > 1.5f &&
            w.max.y - w.min.y >= 1.5f && w.max.y > v.feet.y + 1)
            line.value -= v.speed - v.defaultSpeed + 0.5f;
    return line;
}

LaneChoice LaneChoosing::Choose(const CourseMap& map, const LaneView& v, float held) {
    const float z0 = v.feet.z, z1 = z0 + v.speed * kLookAheadSeconds + 2;
    Gather(map, z0, z1 + 20);
    candidates_.clear();
    candidates_.push_back(held);
    candidates_.push_back(v.feet.x);
    for (const CourseBox* p : platforms_) {
        if (p->min.z > z1) continue;
        const float w = p->max.x - p->min.x;
        for (float at : {0.5f, 1.0f / 6, 5.0f / 6})
            if (at == 0.5f || w > 5) candidates_.push_back(p->min.x + w * at);
    }
    for (const CourseFeature& f : map.features()) {
        if (f.box.min.z > z1) break;
        if (f.box.min.z > z0) candidates_.push_back((f.box.min.x + f.box.max.x) / 2);
    }
    // Beside a wall that may be run along.
    for (const CourseBox& w : map.walls())
        if (w.max.z >= z0 && w.min.z <= z1 && w.max.z - w.min.z > 2 * (w.max.x - w.min.x))
            candidates_.push_back(w.min.x > v.feet.x ? w.min.x - kWallSide : w.max.x + kWallSide);
    Line best{held, -1e9f, nullptr};
    for (float x : candidates_) {
        Line line = Weigh(map, v, x);
        if (x == held) line.value += kHeldBonus;
        if (line.value > best.value) best = line;
    }
    return {best.x, best.wall};
}

}  // namespace game
