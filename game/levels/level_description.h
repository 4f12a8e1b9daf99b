#pragma once
// A level as its designer writes it: a few lines of looks and field, then the
// course as a list of segments laid one after the other along +Z. The text
// form (assets/levels/README.md has the whole of it):
//
//   name Harbour Steps
//   time 40 52                 a good run's time band, seconds
//   medals 41.5 45.5 50        finishing times for gold, silver, bronze
//   rivals 4 speed 7.2 7.8     how many rivals and their spread of speeds
//   palette deck 0.6 0.62 0.7  (also wall, rail, hurdle, bar, vault, gate)
//   sky 0.48 0.7 0.95 horizon 0.9 0.93 1 ambient 0.45 0.5 0.6
//   light 1.1 angle 50 -30 color 1 0.96 0.9
//   fog 60 250
//   surface 0.25 0.5 0.8 scroll 0 -0.002   the scrolling water below
//   theme harbour              the place: its props, far land, ground and music
//   start 20
//   hurdle
//   run 12
//   checkpoint
//   gap 5
//   ...
//   finish 30
//
// Parsing checks every line; a fault names the file and line.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

// Runners on a start line: the player and at most this many rivals (the
// HUD's standings have a row for each).
constexpr int kMaxRivalsInALevel = 7;

struct LevelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Rgb {
    double r = 1, g = 1, b = 1;
    bool operator==(const Rgb&) const = default;
};

struct LevelLook {
    Rgb deck{0.62, 0.64, 0.7}, wall{0.85, 0.55, 0.35}, rail{0.9, 0.6, 0.3};
    Rgb hurdle{0.95, 0.8, 0.2}, bar{0.9, 0.25, 0.2}, vault{0.55, 0.4, 0.9}, gate{0.2, 0.75, 0.35};
    Rgb sky{0.48, 0.7, 0.95}, horizon{0.85, 0.9, 0.95}, ambient{0.45, 0.5, 0.6};
    double lightIntensity = 1.1;
    double lightPitch = 50, lightYaw = -30;
    Rgb lightColor{1, 1, 1};
    double fogStart = 60, fogEnd = 250;
    Rgb surface{0.25, 0.5, 0.8};
    double scrollU = 0, scrollV = -0.002;
    bool operator==(const LevelLook&) const = default;
};

enum class SegmentKind {
    Start,       // the start platform
    Run,         // more of the platform underfoot
    Step,        // a new platform a little higher or lower
    Gap,         // an edge, open air, the next platform
    Hurdle,      // leapt over
    Bar,         // rolled under
    Vault,       // vaulted
    Booster,     // a pad that throws the runner into a jump
    Strip,       // a strip that adds speed
    Climb,       // a wall across the course; the course goes on on top of it
    WallRun,     // a gap with a wall beside it (or one each side) to run along
    Checkpoint,  // a gate: respawn point, and lanes ahead for the rivals
    Rails,       // side rails on the platforms from here on (or off)
    Edges,       // edge walls that make runners jump at every edge (or not)
    Prompt,      // a tutorial prompt volume
    Hole,        // some lanes end for a while; the others go on
    Bridge,      // the course narrows to some lanes for a while
    Split,       // the outer lane on one side becomes a gap to run along a wall; the
                 // other lanes drop and climb back at the join
    Join,        // where the two sides of a split meet again
    Finish,      // the last platform and the flag
};

// The course is three lanes wide: 0 left, 1 centre, 2 right.
constexpr int kLaneCount = 3;

enum class WallSide { Left, Right, Both };

struct Segment {
    SegmentKind kind = SegmentKind::Run;
    double length = 0;  // along the course
    double height = 0;  // rise of a step or climb, drop of a gap or wall run
    double shift = 0;   // sideways move of the next platform (gaps)
    WallSide side = WallSide::Both;
    bool on = true;             // rails and edges
    int prompt = 0;             // tutorialNo of a prompt volume
    std::vector<double> lanes;  // a gate's lanes across the next platform, from its centre
    // The lanes a feature covers (obstacles, holes, bridges), from laneLo to
    // laneHi; every lane unless the designer names some.
    int laneLo = 0, laneHi = kLaneCount - 1;
    bool beside = false;  // laid beside the feature before it, at the same place
    int line = 0;         // where the designer wrote it
    bool operator==(const Segment&) const = default;
};

// Where a level was written (for errors about it); it is not part of what
// the level is, so two levels read from different files can be equal.
struct LevelOrigin {
    std::string file;   // as given to ParseLevelDescription
    int themeLine = 0;  // the theme line's number, 0 when there is none
    bool operator==(const LevelOrigin&) const { return true; }
    // "FILE:LINE" of the theme line (or the file alone).
    std::string ThemeAt() const;
};

struct LevelDescription {
    std::string name;
    std::string theme;  // the place the level is in (game/levels/themes.h); empty: none
    double timeMin = 0, timeMax = 0;  // a good run's time band, seconds
    // Finishing times for gold, silver and bronze, seconds; 0: no medals yet.
    double medalGold = 0, medalSilver = 0, medalBronze = 0;
    int rivals = 0;
    double rivalSpeedMin = 7.3, rivalSpeedMax = 8.0;
    double rivalSteer = 10;  // the rivals' smoothTranslation
    // How often a rival takes the best lane a gate offers (0: never, 1: always),
    // spread evenly over the field like the speeds.
    double rivalSkillMin = 0, rivalSkillMax = 0;
    double catcherDepth = 12;        // the fall catcher below the lowest platform
    std::vector<std::string> names;  // the rivals' names; empty: drawn from the game's list
    LevelLook look;
    std::vector<Segment> segments;
    LevelOrigin origin;
    bool operator==(const LevelDescription&) const = default;
};

// Course taken along +Z by a segment (beside ones take none).
double CourseTaken(const Segment& s);
bool IsObstacle(SegmentKind kind);       // hurdle, bar, vault, booster, strip
const char* KindText(SegmentKind kind);  // its keyword: "hurdle", "hole", ...

// Reads the text form; `file` names it in errors. Throws LevelError.
LevelDescription ParseLevelDescription(const std::string& text, const std::string& file);
// The text form again (what the endless levels would look like written down).
std::string WriteLevelDescription(const LevelDescription& level);

}  // namespace game
