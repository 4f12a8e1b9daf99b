#include "game/levels/race_scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "game/common/characters.h"
#include "game/levels/course_lanes.h"
#include "game/levels/level_random.h"
#include "game/levels/scenery.h"

namespace game {

using nlohmann::json;

namespace {

constexpr double kWidth = kCourseWidth;  // every platform, full obstacle and gate
constexpr double kHalf = kWidth / 2;
constexpr double kPieceLength = 4;  // the course an obstacle takes
constexpr double kStartBack = 5;    // the start platform reaches this far behind the line
constexpr double kRailHeight = 1.3;
// Unseen guards reach this high above the platform a rail or gap guard
// stands by: higher than a leap takes a runner, one off a boost pad in the
// air included.
constexpr double kGuardTop = 40;
constexpr double kGuardThickness = 0.3;  // and a rail's
constexpr double kRailCoreWidth = 0.5;   // of a rail's width: its box, inside its guard
constexpr double kRailInset = 0.5;       // a rail stops this short of its platform's ends
constexpr double kGuardOverlap = 0.2;    // a guard joining two rails overlaps them
constexpr double kLowGuardTop = 4;       // the guards of a split's inner rail
// The slant that turns runners off lanes that end: this long per lane, and
// this deep, over a climb's face or a gap's drop before the hole.
constexpr double kMergeLength = 8;
constexpr double kMergeDepth = 6;

// Rivals' names: each rival gets two of its own, so no two rivals of a race
// can draw the same one.
const char* const kRivalNames[] = {
    "Kai", "Mira", "Juno", "Odell", "Sasha", "Teo",  "Rin",  "Bodhi", "Lark", "Nova",
    "Pax", "Wren", "Zuri", "Ines",  "Arlo",  "Bea",  "Cato", "Dara",  "Emil", "Fenna",
    "Gus", "Hana", "Ivo",  "Jade",  "Kofi",  "Lumi", "Milo", "Nia",   "Otto", "Pia",
};
// Runners takes two names for each rival, so the list must hold at least twice kMaxRivalsInALevel:
// 14 of these 30.
constexpr int kNameCount = sizeof(kRivalNames) / sizeof(kRivalNames[0]);

// Start-line spots of the rivals (x, z), nearest the player first.
constexpr double kSpots[kMaxRivalsInALevel][2] = {{1.8, -1},   {-1.8, -1},   {2.9, 0},   {-2.9, 0},
                                                  {4.0, -1.2}, {-4.0, -1.2}, {3.4, -2.6}};

double R(double v) {  // values written to the scene: a thousandth is fine enough
    double r = std::round(v * 1000.0) / 1000.0;
    // Turns -0.0 into 0.0, so -0.0004 is written as 0.0 and not -0.0.
    return r == 0 ? 0.0 : r;
}
json V(double x, double y, double z) {
    return json::array({R(x), R(y), R(z)});
}
json C(const Rgb& c) {
    return json::array({R(c.r), R(c.g), R(c.b), 1.0});
}

json Prefab(const std::string& file, const std::string& name, json position) {
    return {{"prefab", "prefabs/" + file}, {"name", name}, {"position", std::move(position)}};
}
json Look(const Rgb& colour) {
    return {{"MeshRenderer", {{"color", C(colour)}}}};
}

// A platform piece under one or more lanes, open while the course is walked.
struct Span {
    double x = 0, half = kHalf, top = 0, z0 = 0, z1 = 0;
    double courseX = 0;  // the course's centre line where the piece lies
    bool rails = true;
    int laneLo = 0, laneHi = kLaneCount - 1;
    bool resumed = false;  // a lane coming back after a hole, not a platform of its own
};

// Where each lane's platform began, and how high it is.
struct LaneState {
    bool open = false;
    double z0 = 0, top = 0;
    bool resumed = false;
};

struct Gate {
    std::string name;
    double z = 0;
    std::vector<double> lanes;
    GateLanes offer;
};

struct OpenSplit {
    int shortLane = 0;
    double z = 0, drop = 0;
};

// Walks the segments once, placing every piece of the course.
class CourseWalk {
  public:
    CourseWalk(const LevelDescription& level, CoursePlan plan)
        : level_(level), look_(level.look), plan_(std::move(plan)) {}

    // To be called once, before the results below are read. The last segment has to be a Finish:
    // it alone closes the last platform and sets the flag, and AimGate needs both.
    void Walk() {
        for (const Segment& s : level_.segments) Lay(s);
        for (const Gate& g : gates_) AimGate(g);
    }

    json nodes = json::array(), obstacles = json::array(), gates = json::array(),
         targets = json::array(), guards = json::array();
    double flagZ = 0, flagX = 0, flagTop = 0;
    double lowest = 0, far = 0;

  private:
    // Numbers from 1 for each word, which keeps names unique: AimGate finds a gate by its name,
    // and lane targets are referred to by path.
    std::string Count(const char* what) { return fmt::format("{} {}", what, ++counts_[what]); }

    static bool In(LaneMask mask, int lane) { return mask & (1u << lane); }
    static LaneMask Short(int lane) { return 1u << lane; }
    static LaneMask Long(int shortLane) { return kAllLanes & ~Short(shortLane); }

    void Open(LaneMask mask, double z, double top, bool resumed = false) {
        for (int l = 0; l < kLaneCount; ++l)
            if (In(mask, l)) lanes_[l] = {true, z, top, resumed};
        lowest = std::min(lowest, top);
    }
    void Open(double z) { Open(kAllLanes, z, top_); }
    // Lanes that close together on one platform become one piece. The rails
    // in force when a platform ends are the ones it gets.
    void Close(LaneMask mask, double z) {
        for (int l = 0; l < kLaneCount;) {
            if (!In(mask, l) || !lanes_[l].open) {
                ++l;
                continue;
            }
            int hi = l;
            while (hi + 1 < kLaneCount && In(mask, hi + 1) && lanes_[hi + 1].open &&
                   lanes_[hi + 1].z0 == lanes_[l].z0 && lanes_[hi + 1].top == lanes_[l].top &&
                   lanes_[hi + 1].resumed == lanes_[l].resumed)
                ++hi;
            const double left = x_ + LaneLeftEdge(l), right = x_ + LaneLeftEdge(hi + 1);
            Span piece{(left + right) / 2,
                       (right - left) / 2,
                       lanes_[l].top,
                       lanes_[l].z0,
                       z,
                       x_,
                       rails_,
                       l,
                       hi,
                       lanes_[l].resumed};
            if (piece.z1 - piece.z0 > 0.01) spans_.push_back(piece);
            Emit(piece);
            for (int k = l; k <= hi; ++k) lanes_[k].open = false;
            l = hi + 1;
        }
        far = std::max(far, z);
    }
    void Close(double z) { Close(kAllLanes, z); }

    void Emit(const Span& s) {
        const double length = s.z1 - s.z0;
        if (length <= 0.01) return;
        const double thick = std::max(1.0, s.top - lowest + 1.0);
        json p = Prefab("course/platform.json", Count("Platform"),
                        V(s.x, s.top - thick / 2, (s.z0 + s.z1) / 2));
        p["scale"] = V(2 * s.half, thick, length);
        p["overrides"] = {{"", Look(look_.deck)}};
        nodes.push_back(p);
        if (!s.rails || length < 2) return;
        // Only the course's own sides: a piece's inner sides meet the next lane.
        if (s.laneLo == 0) Rail(s.x - s.half, s.top, s.z0, s.z1);
        if (s.laneHi == kLaneCount - 1) Rail(s.x + s.half, s.top, s.z0, s.z1);
    }
    // Rails stop runners drifting off a side. They are on a layer the
    // runners' rays do not see, so nobody climbs or runs along them. Along
    // each stands an unseen guard, higher than a leap takes a runner, so
    // that a runner steering out while it leaps is kept on the course too;
    // guards join the rails across gaps and where one platform meets the
    // next, so a runner that holds a side keeps to the course all along it.
    void Rail(double x, double top, double z0, double z1, double guardTop = kGuardTop) {
        json r =
            Prefab("course/wall.json", Count("Rail"), V(x, top + kRailHeight / 2, (z0 + z1) / 2));
        r["layer"] = "Default";
        r["scale"] = V(kGuardThickness, kRailHeight, z1 - z0 - 2 * kRailInset);
        // The rail's own box stands inside its guard, which wraps it from
        // its foot up: a runner pressed against the side while it steers
        // meets one flat face and slides down it, where the rail's top edge
        // held it up (and carried it over the next climb without climbing it).
        json look = Look(look_.rail);
        look["BoxCollider"] = {{"size", V(kRailCoreWidth, 1, 1)}};
        r["overrides"] = {{"", look}};
        const double tall = guardTop / kRailHeight;
        r["children"] = json::array({{{"name", "Guard"},
                                      {"layer", "Default"},
                                      {"position", V(0, tall / 2 - 0.5, 0)},
                                      {"scale", V(1, tall, 1)},
                                      {"components", json::array({{{"type", "BoxCollider"}}})}}});
        nodes.push_back(r);
    }
    // An unseen wall from (x0, z0) to (x1, z1), from `bottom` to `top`.
    void Guard(double x0, double bottom, double top, double z0, double x1, double z1) {
        json g = {{"name", Count("Guard")},
                  {"layer", "Default"},
                  {"position", V((x0 + x1) / 2, (bottom + top) / 2, (z0 + z1) / 2)},
                  {"scale", V(kGuardThickness, top - bottom, std::hypot(x1 - x0, z1 - z0))},
                  {"components", json::array({{{"type", "BoxCollider"}}})}};
        if (x0 != x1)
            g["rotation"] = V(0, std::atan2(x1 - x0, z1 - z0) * 180 / std::numbers::pi, 0);
        guards.push_back(g);
    }
    // The guard along one side (-1 left, 1 right) from the rail of the
    // platform that ends at z0 to the rail of the one that starts at z1:
    // across a gap, slanting where the course moves aside, so that a runner
    // that holds a side while it leaps lands on the next platform, not
    // beside it; or across the seam of a step or a climb.
    void GapGuard(int side, double x0, double top0, double z0, double x1, double top1, double z1) {
        if (!rails_) return;
        Guard(x0 + side * kHalf, std::min(top0, top1) - 1, std::max(top0, top1) + kGuardTop,
              z0 - kRailInset - kGuardOverlap, x1 + side * kHalf, z1 + kRailInset + kGuardOverlap);
    }
    void GapGuards(double x0, double top0, double z0, double x1, double top1, double z1) {
        for (int side : {-1, 1}) GapGuard(side, x0, top0, z0, x1, top1, z1);
    }
    // Rails along every side where an open lane meets a missing one, so that
    // steering a little too far never drops a runner into a hole.
    // A split's inner rail gets a low guard (`guardTop`): a runner that
    // misses the short way's wall may still come down onto the long way.
    void HoleRails(LaneMask gone, double top, double z0, double z1, double guardTop = kGuardTop) {
        if (!rails_ || z1 - z0 < 2) return;
        for (int l = 0; l + 1 < kLaneCount; ++l)
            if (In(gone, l) != In(gone, l + 1))
                Rail(x_ + LaneLeftEdge(l + 1), top, z0, z1, guardTop);
    }
    void Wall(const std::string& name, double x, double y, double z, double sx, double sy,
              double sz) {
        json w = Prefab("course/wall.json", name, V(x, y, z));
        w["scale"] = V(sx, sy, sz);
        w["overrides"] = {{"", Look(look_.wall)}};
        nodes.push_back(w);
    }
    // The side walls of a wall run stand just outside the course's width, so
    // only a runner that steers to one meets it; nobody runs into their ends.
    // Above it a guard in line with its face keeps a runner leaping high
    // beside it from drifting over its top.
    void RunWall(int side, double top, double drop, double z0, double z1) {
        const double y = top + 1 - drop / 2, tall = 10 + drop;
        Wall(Count("Wall Run"), x_ + side * (kHalf + 0.25), y, (z0 + z1) / 2, 0.5, tall,
             z1 - z0 + 4);
        const double x = x_ + side * (kHalf + kGuardThickness / 2);
        Guard(x, y + tall / 2, top + kGuardTop, z0 - 2, x, z1 + 2);
    }
    // A lane feature's node: across its lanes, scaled from the course-wide prefab.
    json Across(const char* file, const std::string& name, LaneMask mask, double y, double z) {
        int lo = 0, hi = kLaneCount - 1;
        while (!In(mask, lo)) ++lo;
        while (!In(mask, hi)) --hi;
        const double left = LaneLeftEdge(lo), right = LaneLeftEdge(hi + 1);
        json p = Prefab(file, name, V(x_ + (left + right) / 2, y, z));
        if (mask != kAllLanes) p["scale"] = V((right - left) / kWidth, 1, 1);
        return p;
    }
    void Edge(LaneMask mask, double z) {
        if (edges_)
            obstacles.push_back(Across("course/edge_wall.json", Count("Edge"), mask, top_, z));
    }
    void Edge(double z) { Edge(kAllLanes, z); }
    void Piece(const Segment& s, const char* file, const char* name, const char* part,
               const Rgb* colour) {
        if (!s.beside) rowZ_ = z_;
        const LaneMask mask = MaskOf(s.laneLo, s.laneHi);
        json p = Across(file, Count(name), mask, lanes_[s.laneLo].top, rowZ_ + kPieceLength - 1);
        if (part) p["overrides"] = {{part, Look(*colour)}};
        obstacles.push_back(p);
        if (!s.beside) z_ += kPieceLength;
    }

    // A prompt shows from where it is written until the runner is at the
    // feature that follows it.
    void ClosePrompt() {
        if (prompt_ < 0) return;
        // The box reaches back from the prompt's node: a prompt at 20, a run of 12 and then a
        // hurdle put the node at 33 with a length of 13, so the box covers 20 to 33.
        const double length = z_ + 1 - promptZ_;
        json p = Prefab("course/tutorial_prompt.json", Count("Prompt"), V(x_, top_, z_ + 1));
        p["overrides"] = {{"",
                           {{"TutorialLevels",
                             {{"tutorialNo", prompt_},
                              {"textAnimator", "HUD/Tutorial"},
                              {"text", "HUD/Tutorial/Text"}}},
                            {"BoxCollider",
                             {{"size", V(kWidth, 4, length)}, {"center", V(0, 2, -length / 2)}}}}}};
        gates.push_back(p);
        prompt_ = -1;
    }

    // Some lanes end for a while (a hole), or all but some (a bridge).
    void Narrow(LaneMask gone, double length) {
        Close(gone, z_);
        Edge(gone, z_);
        HoleRails(gone, top_, z_, z_ + length);
        Merge(gone);
        Open(gone, z_ + length, top_, true);
    }
    // Ahead of a hole at a side of the course, a guard slants across the
    // lanes that end, from the side to the rail lining the hole: a runner
    // that keeps to that side (on the ground or leaping) is turned onto the
    // lanes that go on, losing a little way along the slant, instead of
    // running into the hole.
    void Merge(LaneMask gone) {
        if (!rails_) return;
        for (int side : {-1, 1}) {
            int lane = side < 0 ? 0 : kLaneCount - 1, ends = 0;
            while (lane >= 0 && lane < kLaneCount && In(gone, lane)) {
                lane -= side;
                ++ends;
            }
            if (!ends) continue;
            const double edge = side < 0 ? LaneLeftEdge(lane) : LaneLeftEdge(lane + 1);
            // It starts at the side of the course as it lay there, before a
            // gap that moved it aside if need be.
            const double z0 = z_ - kMergeLength * ends;
            const double x0 =
                z0 < shiftedFrom_.z ? side * std::max(side * x_, side * shiftedFrom_.x) : x_;
            Guard(x0 + side * kHalf, top_ - kMergeDepth, top_ + kGuardTop, z0,
                  x_ + edge - side * 2 * kGuardThickness, z_ + kRailInset + kGuardOverlap);
        }
    }

    // The outer lane on one side becomes a gap beside a wall to run along;
    // the other lanes drop and climb back up where the sides meet.
    void Split(const Segment& s) {
        split_ = {s.side == WallSide::Left ? 0 : kLaneCount - 1, z_, s.height};
        Close(z_);
        Edge(Short(split_.shortLane), z_);
        GapGuard(LongSide(), x_, top_, z_, x_, top_ - s.height, z_);
        Open(Long(split_.shortLane), z_, top_ - s.height);
    }
    int LongSide() const { return split_.shortLane == 0 ? 1 : -1; }  // its outer side
    void Join() {
        const int lane = split_.shortLane;
        const double low = top_ - split_.drop;
        RunWall(lane == 0 ? -1 : 1, top_, 0, split_.z, z_);
        HoleRails(Short(lane), low, split_.z, z_, kLowGuardTop);
        Open(Short(lane), z_, top_);
        Close(Long(lane), z_ + 1);
        GapGuard(LongSide(), x_, low, z_ + 1, x_, top_, z_ + 1);
        const double left = lane == 0 ? LaneLeftEdge(1) : LaneLeftEdge(0);
        const double width = 2 * kLaneWidth;
        Wall(Count("Climb"), x_ + left + width / 2, low + split_.drop / 2, z_ + 0.5, width,
             split_.drop, 1);
        z_ += 1;
        Open(Long(lane), z_, top_);
    }

    void Lay(const Segment& s) {
        const bool feature = s.kind != SegmentKind::Run && s.kind != SegmentKind::Rails &&
                             s.kind != SegmentKind::Edges && s.kind != SegmentKind::Prompt &&
                             !s.beside;
        if (feature) ClosePrompt();
        switch (s.kind) {
            case SegmentKind::Start:
                Open(-kStartBack);
                z_ = s.length;
                break;
            case SegmentKind::Run:
                z_ += s.length;
                break;
            case SegmentKind::Step:
                Close(z_);
                GapGuards(x_, top_, z_, x_, top_ + s.height, z_);
                top_ += s.height;
                Open(z_);
                z_ += s.length;
                break;
            case SegmentKind::Gap:
                Close(z_);
                Edge(z_);
                GapGuards(x_, top_, z_, x_ + s.shift, top_ - s.height, z_ + s.length);
                z_ += s.length;
                shiftedFrom_ = {x_, z_};
                x_ += s.shift;
                top_ -= s.height;
                Open(z_);
                break;
            case SegmentKind::WallRun: {
                Close(z_);
                Edge(z_);
                // A wall on a side, a guard on a side without one.
                for (int side : {-1, 1})
                    if (s.side == WallSide::Both || (side < 0) == (s.side == WallSide::Left))
                        RunWall(side, top_, s.height, z_, z_ + s.length);
                    else
                        GapGuard(side, x_, top_, z_, x_, top_ - s.height, z_ + s.length);
                // Between two walls runners jump again half way across: off the
                // wall for one running along it, so the gap may be long.
                if (s.side == WallSide::Both) {
                    json jump = Prefab("course/edge_wall.json", Count("Wall Jump"),
                                       V(x_, top_, z_ + s.length / 2));
                    jump["overrides"] = {
                        {"",
                         {{"BoxCollider",
                           {{"size", V(kWidth + 1, 8, 1)}, {"center", V(0, 1, -0.5)}}}}}};
                    obstacles.push_back(jump);
                }
                z_ += s.length;
                top_ -= s.height;
                Open(z_);
                break;
            }
            case SegmentKind::Climb:
                // The face stands on the platform's end; the course goes on on top of it.
                Close(z_ + 1);
                GapGuards(x_, top_, z_ + 1, x_, top_ + s.height, z_ + 1);
                Wall(Count("Climb"), x_, top_ + s.height / 2, z_ + 0.5, kWidth, s.height, 1);
                top_ += s.height;
                z_ += 1;
                Open(z_);
                break;
            case SegmentKind::Hurdle:
                Piece(s, "course/hurdle.json", "Hurdle", "Hurdle Bar", &look_.hurdle);
                break;
            case SegmentKind::Bar:
                Piece(s, "course/roll_bar.json", "Roll Bar", "Bar", &look_.bar);
                break;
            case SegmentKind::Vault:
                Piece(s, "course/vault_block.json", "Vault Block", "Block", &look_.vault);
                break;
            case SegmentKind::Booster:
                Piece(s, "course/boost_pad.json", "Boost Pad", nullptr, nullptr);
                break;
            case SegmentKind::Strip:
                Piece(s, "course/boost_strip.json", "Boost Strip", nullptr, nullptr);
                break;
            case SegmentKind::Hole:
                Narrow(MaskOf(s.laneLo, s.laneHi), s.length);
                break;
            case SegmentKind::Bridge:
                Narrow(kAllLanes & ~MaskOf(s.laneLo, s.laneHi), s.length);
                break;
            case SegmentKind::Split:
                Split(s);
                break;
            case SegmentKind::Join:
                Join();
                break;
            case SegmentKind::Checkpoint: {
                Gate g{Count("Checkpoint"), z_ + 1, s.lanes, plan_.gates[gates_.size()]};
                json c = Prefab("course/checkpoint.json", g.name, V(x_, top_ + 1, g.z));
                c["overrides"] = {{"Post Left", Look(look_.gate)},
                                  {"Post Right", Look(look_.gate)},
                                  {"Banner", Look(look_.gate)}};
                gates.push_back(c);
                gates_.push_back(std::move(g));
                z_ += 2;
                break;
            }
            case SegmentKind::Rails:
                rails_ = s.on;
                break;
            case SegmentKind::Edges:
                edges_ = s.on;
                break;
            case SegmentKind::Prompt:
                prompt_ = s.prompt;
                promptZ_ = z_;
                break;
            case SegmentKind::Finish:
                flagZ = z_ + std::max(s.length - 8, s.length / 2);
                flagX = x_;
                flagTop = top_;
                z_ += s.length;
                Close(z_);
                break;
        }
    }

    // Where a rival aiming for a lane (an offset across the course) heads
    // after a gate: onto the next platform, the one past the next gap, or
    // further along its own when it is the last. A lane coming back after a
    // hole is no platform of its own: the course may lie aside by then.
    json LaneTarget(double offset, double gateZ) const {
        const Span* next = nullptr;
        for (const Span& s : spans_)
            if (!s.resumed && s.z0 > gateZ && (!next || s.z0 < next->z0)) next = &s;
        if (!next) return V(flagX + offset, flagTop, std::min(gateZ + 10, flagZ));
        const double x = next->courseX + offset;
        const double z = next->z0 + std::min(3.0, (next->z1 - next->z0) / 2);
        for (const Span& s : spans_)
            if (std::abs(x - s.x) <= s.half && s.z0 <= z && z <= s.z1) return V(x, s.top, z);
        return V(x, next->top, z);
    }

    // Rivals aim for the outer lanes on their inner halves: the push that
    // steers them only stops within a unit of the aim, and the edge is near.
    static double LaneAim(int lane) { return LaneCentre(lane) * 0.75; }

    // A gate sends rivals towards the lanes that run open to the next gate,
    // each with what its features pay, so that a skilful rival can take the
    // best of them. A designer's own lanes are offsets from the platform ahead.
    void AimGate(const Gate& g) {
        std::vector<double> xs, pay;
        if (!g.lanes.empty()) {
            for (double offset : g.lanes) {
                xs.push_back(offset);
                pay.push_back(g.offer.pay[static_cast<size_t>(LaneAt(offset))]);
            }
        } else {
            for (int l = 0; l < kLaneCount; ++l)
                if (In(g.offer.safe, l)) {
                    xs.push_back(LaneAim(l));
                    pay.push_back(g.offer.pay[static_cast<size_t>(l)]);
                }
        }
        json refs = json::array(), values = json::array();
        for (size_t i = 0; i < xs.size(); ++i) {
            std::string name = fmt::format("{} Lane {}", g.name, i);
            targets.push_back({{"name", name}, {"position", LaneTarget(xs[i], g.z)}});
            refs.push_back("Targets/" + name);
            values.push_back(R(pay[i]));
        }
        for (json& c : gates)
            if (c["name"] == g.name)
                c["overrides"][""] = {
                    {"Checkpoint", {{"correspondingPlatform", refs}, {"laneValues", values}}}};
    }
    const LevelDescription& level_;
    const LevelLook& look_;
    CoursePlan plan_;
    double x_ = 0, top_ = 0, z_ = 0, rowZ_ = 0;
    bool rails_ = true, edges_ = true;
    int prompt_ = -1;
    double promptZ_ = 0;
    LaneState lanes_[kLaneCount];
    OpenSplit split_;
    struct {
        double x = 0, z = -1e9;
    } shiftedFrom_;  // where the course lay before the last gap that moved it aside
    std::vector<Span> spans_;
    std::vector<Gate> gates_;
    std::map<std::string, int> counts_;
};

// Row 0 is the player's, and rivals take 1 and on. Without names the playerNames entry is left out
// altogether.
json Meter(int row, const std::vector<std::string>& names) {
    json m = {{"type", "DistanceMeter"},
              {"playerName", fmt::format("HUD/Standings/Row {}/Name", row)},
              {"playerPos", fmt::format("HUD/Standings/Row {}/Place", row)}};
    if (!names.empty()) m["playerNames"] = names;
    return m;
}

// `n` values from lo to hi, evenly apart (the middle one for a single value).
std::vector<double> Spread(double lo, double hi, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i)
        out.push_back(n == 1 ? (lo + hi) / 2 : lo + (hi - lo) * i / (n - 1));
    return out;
}

json Runners(const LevelDescription& level) {
    const int rivals = std::clamp(level.rivals, 0, kMaxRivalsInALevel);
    LevelRandom draw(HashName(level.name));
    // Names: the level's own, or two each from the game's list, never shared.
    std::vector<int> order(kNameCount);
    for (int i = 0; i < kNameCount; ++i) order[static_cast<size_t>(i)] = i;
    for (int i = kNameCount - 1; i > 0; --i)
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(draw.Int(0, i))]);
    // Speeds: spread evenly from the slowest to the fastest, dealt to the spots at random.
    std::vector<double> speeds = Spread(level.rivalSpeedMin, level.rivalSpeedMax, rivals);
    for (int i = rivals - 1; i > 0; --i)
        std::swap(speeds[static_cast<size_t>(i)], speeds[static_cast<size_t>(draw.Int(0, i))]);
    // Skills: spread and dealt the same way, so a fast rival may be a careless one.
    std::vector<double> skills = Spread(level.rivalSkillMin, level.rivalSkillMax, rivals);
    for (int i = rivals - 1; i > 0; --i)
        std::swap(skills[static_cast<size_t>(i)], skills[static_cast<size_t>(draw.Int(0, i))]);

    json children = json::array();
    json player = Prefab("runner.json", "Player", V(0, 0.9, 0));
    player["components"] = json::array({Meter(0, {})});
    children.push_back(player);
    for (int i = 0; i < rivals; ++i) {
        std::vector<std::string> names;
        if (!level.names.empty()) {
            names.push_back(level.names[static_cast<size_t>(i)]);
        } else {
            names.push_back(kRivalNames[order[static_cast<size_t>(2 * i)]]);
            names.push_back(kRivalNames[order[static_cast<size_t>(2 * i + 1)]]);
        }
        json r = Prefab("rival.json", fmt::format("Rival {}", i + 1),
                        V(kSpots[i][0], 0.9, kSpots[i][1]));
        r["components"] = json::array({Meter(i + 1, names)});
        r["overrides"] = {{"",
                           {{"Enemy",
                             {{"forwardMoveSpeed", R(speeds[static_cast<size_t>(i)])},
                              {"smoothTranslation", R(level.rivalSteer)},
                              {"laneSkill", R(skills[static_cast<size_t>(i)])}}}}}};
        children.push_back(r);
    }
    return {{"name", "Runners"}, {"children", children}};
}

// The theme's place around the course: its props, its far land, its ground
// or water under the course, its music.
void AddScenery(const LevelDescription& level, ThemeAssets& assets, const CourseWalk& walk,
                double groundTop, json& nodes, json& surface, json& sound) {
    const Theme* theme = FindTheme(level.theme);
    if (!theme)
        throw LevelError(
            fmt::format("{}: unknown theme \"{}\"", level.origin.ThemeAt(), level.theme));
    const PropKit& kit = assets.Kit(*theme, level.origin.ThemeAt());
    const uint64_t seed = HashName("scenery " + level.name);
    nodes.push_back(ScatterProps(kit, CourseSolids(walk.nodes), groundTop, seed));
    nodes.push_back(BackdropNode(*theme, level.look, seed + 1));

    json& look = surface["overrides"][""]["MeshRenderer"];
    const double width = surface["scale"][0], length = surface["scale"][2];
    look["texture"] = std::string(theme->surface);
    look["textureScale"] =
        json::array({R(width / theme->surfaceTile), R(length / theme->surfaceTile)});
    const Rgb& glow = theme->surfaceGlow;
    if (glow.r > 0 || glow.g > 0 || glow.b > 0)
        look["emission"] = json::array({R(glow.r), R(glow.g), R(glow.b), 1.0});
    sound["overrides"] = {{"Race Music", {{"AudioSource", {{"clip", assets.Music(*theme)}}}}}};
}

json BuildRaceScene(const LevelDescription& level, ThemeAssets* assets) {
    CourseWalk walk(level, PlanCourse(level, level.name));
    walk.Walk();
    const LevelLook& k = level.look;
    const double length = walk.far + kStartBack;
    const double middle = (walk.far - kStartBack) / 2;
    const double below = walk.lowest - level.catcherDepth;

    json catcher = Prefab("course/fall_catcher.json", "Fall Catcher", V(0, below, middle));
    catcher["scale"] = V(200, 2, length + 200);
    json surface = Prefab("course/scrolling_surface.json", "Surface", V(0, below + 3, middle));
    surface["scale"] = V(240, 0.05, length + 400);
    surface["overrides"] = {
        {"",
         {{"MeshRenderer",
           {{"color", C(k.surface)}, {"textureScale", json::array({24, R((length + 400) / 10)})}}},
          {"MovingTexture", {{"moveDirection", json::array({R(k.scrollU), R(k.scrollV)})}}}}}};
    json flag =
        Prefab("course/finish_flag.json", "Finish Flag", V(walk.flagX, walk.flagTop, walk.flagZ));
    flag["overrides"] = {{"", {{"EndFlag", {{"playerParent", "Runners"}}}}}};

    json models = json::array();
    for (std::string_view m : kCharacterKeys)
        models.push_back({{"prefab", fmt::format("prefabs/models/{}.json", m)}});

    json nodes = json::array();
    nodes.push_back({{"name", "Light"},
                     {"rotation", V(k.lightPitch, k.lightYaw, 0)},
                     {"components", json::array({{{"type", "Light"},
                                                  {"color", C(k.lightColor)},
                                                  {"intensity", R(k.lightIntensity)}},
                                                 {{"type", "LightSettings"}}})}});
    nodes.push_back({{"name", "Main Camera"},
                     {"position", V(0, 4.5, -6.5)},
                     {"rotation", V(20, 0, 0)},
                     // The runner stays in sight: what stands in the way turns
                     // see-through, and a portrait window widens the view.
                     {"components", json::array({{{"type", "Camera"},
                                                  {"focus", "Runners/Player"},
                                                  {"minHorizontalFieldOfView", 50},
                                                  {"nearClip", 0.3},
                                                  {"skyColor", C(k.sky)},
                                                  {"horizonColor", C(k.horizon)},
                                                  {"ambientColor", C(k.ambient)},
                                                  {"fogStart", R(k.fogStart)},
                                                  {"fogEnd", R(k.fogEnd)}},
                                                 {{"type", "Animator"},
                                                  {"controller", "animation/race_camera.json"}},
                                                 {{"type", "CameraControls"},
                                                  {"player", "Runners/Player"},
                                                  {"cameraSmoothing", 0.2}}})}});
    nodes.push_back({{"name", "GameManager"},
                     {"components", json::array({{{"type", "GameManager"},
                                                  {"mainCamera", "Main Camera"},
                                                  {"allPlayersTransform", "Runners"},
                                                  {"lightAmount", R(k.lightIntensity)},
                                                  {"availableModels", models}}})}});
    // The ghost of a run stands apart from the runners: it is in no standings.
    nodes.push_back({{"name", "Ghost"}, {"components", json::array({{{"type", "GhostRunner"}}})}});
    nodes.push_back({{"name", "Medals"},
                     {"components", json::array({{{"type", "MedalTimes"},
                                                  {"gold", R(level.medalGold)},
                                                  {"silver", R(level.medalSilver)},
                                                  {"bronze", R(level.medalBronze)}}})}});
    json sound = Prefab("course/sound_manager.json", "Sound Manager", V(0, 0, 0));
    if (!level.theme.empty()) {
        if (!assets)
            throw LevelError(fmt::format("{}: theme {}: its scenery needs the asset folder",
                                         level.origin.ThemeAt(), level.theme));
        AddScenery(level, *assets, walk, below + 3 + 0.025, nodes, surface, sound);
    }
    nodes.push_back(sound);
    nodes.push_back({{"name", "Course"}, {"children", walk.nodes}});
    nodes.push_back({{"name", "Guards"}, {"children", walk.guards}});
    nodes.push_back({{"name", "Obstacles"}, {"children", walk.obstacles}});
    nodes.push_back({{"name", "Gates"}, {"children", walk.gates}});
    nodes.push_back({{"name", "Targets"}, {"children", walk.targets}});
    nodes.push_back(catcher);
    nodes.push_back(surface);
    nodes.push_back(flag);
    nodes.push_back(Runners(level));
    nodes.push_back({{"prefab", "prefabs/hud/race_hud.json"}, {"name", "HUD"}});
    // The menu places the same prefab; the first copy met lives for the whole run.
    nodes.push_back(
        {{"prefab", "prefabs/services/ad_controllers.json"}, {"name", "Ad Controllers"}});
    return {{"nodes", nodes}};
}

}  // namespace

json BuildRaceScene(const LevelDescription& level, ThemeAssets& assets) {
    return BuildRaceScene(level, &assets);
}

json BuildRaceScene(const LevelDescription& level) {
    return BuildRaceScene(level, nullptr);
}

}  // namespace game
