#include "game/levels/endless_level.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "game/levels/level_random.h"

namespace game {

namespace {

// A family of looks for each theme, taken in turn; each level tints its
// family a little its own way.
struct Family {
    const char* name;
    const char* theme;
    Rgb deck, wall, rail, sky, horizon, ambient, surface, light;
    double lightIntensity, fogStart, fogEnd;
};
const Family kFamilies[] = {
    {"Harbour",
     "harbour",
     {0.55, 0.5, 0.6},
     {0.8, 0.45, 0.4},
     {0.95, 0.6, 0.3},
     {0.35, 0.3, 0.6},
     {0.95, 0.6, 0.45},
     {0.45, 0.4, 0.5},
     {0.6, 0.55, 0.75},
     {1, 0.8, 0.65},
     1.0,
     50,
     220},
    {"Glacier",
     "ice",
     {0.8, 0.86, 0.92},
     {0.45, 0.65, 0.85},
     {0.3, 0.45, 0.7},
     {0.6, 0.8, 0.95},
     {0.92, 0.96, 1},
     {0.55, 0.6, 0.7},
     {0.9, 0.95, 1},
     {0.95, 0.98, 1},
     1.2,
     60,
     240},
    {"Canyon",
     "canyon",
     {0.78, 0.6, 0.45},
     {0.65, 0.35, 0.25},
     {0.45, 0.3, 0.2},
     {0.5, 0.65, 0.85},
     {0.95, 0.82, 0.65},
     {0.55, 0.45, 0.4},
     {0.95, 0.9, 0.85},
     {1, 0.92, 0.8},
     1.25,
     70,
     260},
    {"Foundry",
     "foundry",
     {0.42, 0.42, 0.45},
     {0.85, 0.5, 0.15},
     {0.95, 0.8, 0.2},
     {0.3, 0.28, 0.3},
     {0.7, 0.5, 0.35},
     {0.45, 0.4, 0.38},
     {0.9, 0.75, 0.6},
     {1, 0.85, 0.7},
     1.0,
     45,
     200},
    {"Forest",
     "forest",
     {0.62, 0.7, 0.55},
     {0.4, 0.55, 0.3},
     {0.9, 0.85, 0.4},
     {0.45, 0.72, 0.95},
     {0.88, 0.94, 0.9},
     {0.5, 0.55, 0.5},
     {0.85, 0.95, 0.85},
     {1, 0.97, 0.88},
     1.15,
     80,
     280},
    {"Night Market",
     "market",
     {0.22, 0.24, 0.32},
     {0.9, 0.2, 0.6},
     {0.2, 0.9, 0.85},
     {0.06, 0.05, 0.15},
     {0.35, 0.15, 0.45},
     {0.35, 0.3, 0.45},
     {0.7, 0.7, 0.9},
     {0.8, 0.75, 1},
     0.9,
     40,
     180},
    {"Rooftops",
     "rooftops",
     {0.58, 0.6, 0.66},
     {0.7, 0.4, 0.32},
     {0.35, 0.6, 0.85},
     {0.4, 0.6, 0.85},
     {0.85, 0.82, 0.78},
     {0.5, 0.5, 0.55},
     {0.9, 0.9, 0.92},
     {1, 0.95, 0.88},
     1.1,
     60,
     240},
};
// Taken from the array, so a new family is picked up by itself, but adding one also changes which
// family a given level number gets.
constexpr int kFamilyCount = sizeof(kFamilies) / sizeof(kFamilies[0]);

// Thousandths, so that a level written out reads back the same.
double Round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

Rgb Tint(const Rgb& c, LevelRandom& draw) {
    // Shifts a channel by up to 0.06 and keeps it within 0 to 1: 0.98 with a draw of 0.05 gives 1.
    auto t = [&draw](double v) { return Round3(std::clamp(v + draw.Real(-0.06, 0.06), 0.0, 1.0)); };
    // Braces evaluate their items from left to right, so red, green and blue take their draws in a
    // fixed order; plain function arguments would not promise that.
    return {t(c.r), t(c.g), t(c.b)};
}

// Medal paces, units of course a second from start to finish: gold about
// the autopilot's, silver 8% and bronze 20% slower, as the authored levels' marks.
constexpr double kGoldPace = 10.4, kSilverPace = 9.6, kBronzePace = 8.7;

// Lays the course section by section, tracking what the runners need next.
constexpr double kClimbEvery = 75;  // units of course
constexpr double kClimbsApart = 40;

// Left or right, the other side each time, starting at a drawn one.
class TakingTurns {
  public:
    bool Next(LevelRandom& draw) {  // true: left
        left_ = started_ ? !left_ : draw.Chance(0.5);
        started_ = true;
        return left_;
    }

  private:
    bool started_ = false, left_ = false;
};

class CourseDraw {
  public:
    CourseDraw(LevelRandom& draw, double difficulty) : draw_(draw), d_(difficulty) {}

    std::vector<Segment> segments;
    double course = 0;  // length laid so far

    void Add(SegmentKind kind, double length = 0, double height = 0) {
        Segment s;
        s.kind = kind;
        s.length = length;
        s.height = height;
        segments.push_back(s);
    }
    void Run(double length) {
        Add(SegmentKind::Run, length);
        course += length;
        sinceGate_ += length;
    }
    void Gate() {
        Add(SegmentKind::Checkpoint);
        course += 2;
        sinceGate_ = 0;
    }
    // Runs between features shrink as the difficulty rises; a long one may
    // hold a strip in a side lane for the runner who steers to it.
    void Spacing() {
        const double length = std::round(draw_.Real(9 - 3 * d_, 14 - 5 * d_));
        if (length < 10 || !draw_.Chance(0.3)) {
            Run(length);
            return;
        }
        Run(3);
        Obstacle(SegmentKind::Strip, NextLane());
        Run(length - 7);
    }

    void Section() {
        // A climb every so often: it brings every runner back to its own
        // speed, so the rivals' boosts never run away with the race.
        // Every other one is a split: its long way climbs back, its short way
        // keeps the speed of a runner that takes the wall.
        // None comes soon after another, or the course would take back
        // what its lanes pay before it could tell the lines apart.
        int pick = course - lastClimb_ > kClimbEvery ? (climbs_++ % 2 ? 10 : 7) : draw_.Int(0, 11);
        if ((pick == 7 || pick == 10) && course - lastClimb_ < kClimbsApart) pick = 4;
        if (sinceGate_ > 55) Gate();
        Spacing();
        switch (pick) {
            case 0:
            case 1:
                Obstacle(SegmentKind::Hurdle);
                if (draw_.Chance(d_)) {
                    Run(std::round(draw_.Real(5, 7)));
                    Obstacle(draw_.Chance(0.5) ? SegmentKind::Vault : SegmentKind::Bar);
                }
                break;
            case 2:
                Obstacle(SegmentKind::Bar);
                break;
            case 3:
                Obstacle(SegmentKind::Vault);
                break;
            case 4:
                Obstacle(SegmentKind::Strip);
                break;
            case 5:
            case 6: {
                const double length = std::round(draw_.Real(3, 4 + 2 * d_));
                Add(SegmentKind::Gap, length, top_ >= 1 ? std::min(top_, 2.0) : 0);
                top_ -= segments.back().height;
                course += length;
                Run(8);
                break;
            }
            case 7:
                if (top_ < 6) {
                    const double h = std::round(draw_.Real(2.5, 3.5) * 2) / 2;
                    Add(SegmentKind::Climb, 0, h);
                    top_ += h;
                    course += 1;
                    lastClimb_ = course;
                    Run(10);
                } else {
                    Add(SegmentKind::Gap, 5, 2);
                    top_ -= 2;
                    course += 5;
                    Run(8);
                }
                break;
            case 8: {
                Segment s;
                s.kind = SegmentKind::WallRun;
                s.side = wallSide_.Next(draw_) ? WallSide::Left : WallSide::Right;
                s.length = std::round(draw_.Real(8, 9 + d_));
                s.height = top_ >= 1 ? 1 : 0;
                top_ -= s.height;
                segments.push_back(s);
                course += s.length;
                Run(10);
                break;
            }
            case 9: {
                // A side lane ends for a while; the others go on.
                Segment hole;
                hole.kind = SegmentKind::Hole;
                // At the other side from the last hole, as the strip after it.
                const int lane = holeSide_.Next(draw_) ? 0 : kLaneCount - 1;
                hole.laneLo = hole.laneHi = lane;
                hole.length = 16;
                segments.push_back(hole);
                Run(18);
                Obstacle(SegmentKind::Strip, kLaneCount - 1 - lane);
                break;
            }
            case 10: {
                // A split: the short way along a wall, the long way drops and climbs back.
                Segment split;
                split.kind = SegmentKind::Split;
                // The short way takes the other side each time, so that a
                // runner holding one side takes the long way every other split.
                split.side = splitSide_.Next(draw_) ? WallSide::Left : WallSide::Right;
                split.height = 2;
                segments.push_back(split);
                Run(std::round(draw_.Real(8, 11)));
                Add(SegmentKind::Join);
                course += 1;
                lastClimb_ = course;
                Run(6);
                break;
            }
            default:
                // Pads pay the most: in the next paying lane, as the rest.
                Obstacle(SegmentKind::Booster, NextLane());
                {
                    const double length = std::round(draw_.Real(6, 8));
                    Add(SegmentKind::Gap, length, top_ >= 1 ? 1 : 0);
                    top_ -= segments.back().height;
                    course += length;
                    Run(10);
                }
                break;
        }
    }

  private:
    // The paying lane comes from a bag of the three lanes, refilled shuffled
    // when empty and never the same lane twice running: over any three
    // features each lane pays once, so a runner that keeps to one line takes
    // a third of them, where one that reads the course takes them all.
    int NextLane() {
        if (bagLeft_ == 0) {
            for (int i = kLaneCount - 1; i > 0; --i) std::swap(bag_[i], bag_[draw_.Int(0, i)]);
            if (bag_[kLaneCount - 1] == lastLane_) std::swap(bag_[kLaneCount - 1], bag_[0]);
            bagLeft_ = kLaneCount;
        }
        lastLane_ = bag_[--bagLeft_];
        return lastLane_;
    }

    // Most obstacles stand in one lane, a few beside another in a second
    // lane, a few hurdles across the course (everyone leaps those, so
    // rivals get the air they steer in).
    void Obstacle(SegmentKind kind, int lane = -1) {
        Add(kind);
        Segment& s = segments.back();
        const double roll = draw_.Real(0, 1);
        if (lane >= 0 || roll < 0.8 || (roll >= 0.95 && kind != SegmentKind::Hurdle)) {
            s.laneLo = s.laneHi = lastLane_ = lane >= 0 ? lane : NextLane();
        } else if (roll < 0.95) {
            s.laneLo = s.laneHi = NextLane();
            Segment beside;
            beside.kind = draw_.Chance(0.5) ? SegmentKind::Strip : SegmentKind::Vault;
            beside.beside = true;
            // Always at a side: the centre, where a runner that never steers
            // stays, gets its third of the paying lanes and no more.
            constexpr int kCentre = 1;
            const int turn = draw_.Int(1, kLaneCount - 1);
            beside.laneLo = beside.laneHi =
                s.laneLo == kCentre ? (turn == 1 ? 0 : kLaneCount - 1) : kLaneCount - 1 - s.laneLo;
            segments.push_back(beside);
        }
        course += 4;
        sinceGate_ += 4;
    }

    LevelRandom& draw_;
    double d_;
    double top_ = 0;
    double sinceGate_ = 0;
    double lastClimb_ = 0;
    int climbs_ = 0;
    int lastLane_ = 1;
    int bag_[kLaneCount] = {0, 1, 2};
    int bagLeft_ = 0;
    TakingTurns splitSide_, holeSide_, wallSide_;
};

}  // namespace

double EndlessDifficulty(int levelNumber, int firstEndless) {
    // Numbers before the first endless level count as 0; from kEndlessRampLevels past it on, the
    // result stays 1.
    const int past = std::max(levelNumber - firstEndless, 0);
    return std::min(past, kEndlessRampLevels) / static_cast<double>(kEndlessRampLevels);
}

LevelDescription EndlessLevel(int levelNumber, int firstEndless) {
    const double d = EndlessDifficulty(levelNumber, firstEndless);
    LevelRandom draw(HashName(fmt::format("endless {}", levelNumber)));
    LevelDescription level;
    const Family& f = kFamilies[static_cast<unsigned>(levelNumber) % kFamilyCount];
    level.name = fmt::format("{} {}", f.name, levelNumber);
    level.theme = f.theme;
    level.origin.file = fmt::format("endless level {}", levelNumber);

    LevelLook& k = level.look;
    k.deck = Tint(f.deck, draw);
    k.wall = Tint(f.wall, draw);
    k.rail = Tint(f.rail, draw);
    k.gate = Tint(f.rail, draw);
    k.sky = Tint(f.sky, draw);
    k.horizon = Tint(f.horizon, draw);
    k.ambient = f.ambient;
    k.surface = Tint(f.surface, draw);
    k.lightColor = f.light;
    k.lightIntensity = f.lightIntensity;
    k.lightYaw = std::round(draw.Real(-60, 60));
    k.lightPitch = std::round(draw.Real(40, 65));
    k.fogStart = f.fogStart;
    k.fogEnd = f.fogEnd;
    k.scrollV = -0.002;

    // A full field from the first endless level on, as fast as the last
    // authored race's and a little faster at the cap.
    level.rivals = kMaxRivalsInALevel;
    level.rivalSpeedMin = Round3(8.3 + 0.3 * d);
    level.rivalSpeedMax = Round3(8.5 + 0.3 * d);
    level.rivalSkillMin = Round3(0.3 + 0.2 * d);
    level.rivalSkillMax = Round3(0.6 + 0.1 * d);

    CourseDraw course(draw, d);
    course.Add(SegmentKind::Start, 16);
    course.course = 16;
    course.Gate();
    const double planned = 680 + 120 * d;  // units of course, start to finish
    while (course.course < planned) course.Section();
    course.Add(SegmentKind::Checkpoint);
    course.Run(6);
    course.Add(SegmentKind::Finish, 30);
    course.course += 30;
    level.segments = std::move(course.segments);
    // The good run's band follows the course laid: about 9 units a second,
    // faster where obstacles follow each other, slower where climbs come often.
    const double expected = course.course / 9.0;
    level.timeMin = std::round(expected * 0.8);
    level.timeMax = std::round(expected * 1.25);
    // Medals from the length too: gold asks for the pace of a clean run.
    level.medalGold = std::round(course.course / kGoldPace * 2) / 2;
    level.medalSilver = std::round(course.course / kSilverPace * 2) / 2;
    level.medalBronze = std::round(course.course / kBronzePace * 2) / 2;
    return level;
}

}  // namespace game
