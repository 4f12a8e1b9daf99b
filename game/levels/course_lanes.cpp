/*
 * Translates lane words and positions to lane numbers, and checks a level's course while working
 * out what rivals need at its checkpoints. PlanCourse runs a Planner whose passes build on each
 * other: Place sets positions, platform ends and gates, Close turns missing floor into closures,
 * CheckFeatures tests obstacles against those, and Gates sums up the stretch after each
 * checkpoint. The first broken rule throws a LevelError carrying the file and line, so a caller
 * gets a complete plan or none.
 */
#include "game/levels/course_lanes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The index is the lane number and also its bit in a LaneMask; lane 0 is the one at the lowest x,
// as LaneAt counts.
const char* const kLaneNames[kLaneCount] = {"left", "centre", "right"};

int LaneNamed(const std::string& word) {
    for (int i = 0; i < kLaneCount; ++i)
        if (word == kLaneNames[i]) return i;
    return -1;
}

// Speed a rival gains from each kind of feature it runs through.
double RivalPay(SegmentKind kind) {
    return kind == SegmentKind::Booster ? 1.0 : 0.5;
}

// A stretch of course where some lanes have no platform underfoot.
struct Closure {
    // The mask holds the lanes that are missing, not those left open; line and kind serve the
    // error messages and the split test in Gates.
    LaneMask mask;
    double z0, z1;
    int line;
    SegmentKind kind;
};

// An obstacle that passed its checks, kept so that Gates can add up its pay.
struct Feature {
    LaneMask mask;
    double z;
    SegmentKind kind;
};

bool Ends(SegmentKind kind) {  // the platform underfoot ends here
    return kind == SegmentKind::Step || kind == SegmentKind::Gap || kind == SegmentKind::Climb ||
           kind == SegmentKind::WallRun || kind == SegmentKind::Split;
}

// Names the lowest lane in the mask. Callers pass an overlap they have just found to be non-empty,
// so "?" is a fallback.
std::string FirstLaneName(LaneMask mask) {
    for (int i = 0; i < kLaneCount; ++i)
        if (mask & (1u << i)) return kLaneNames[i];
    return "?";
}

class Planner {
  public:
    Planner(const LevelDescription& level, const std::string& file) : level_(level), file_(file) {}

    // Run once per Planner: the passes append to the members, and the plan is moved out at the
    // end.
    CoursePlan Plan() {
        Place();
        Close();
        CheckFeatures();
        Gates();
        return std::move(plan_);
    }

  private:
    [[noreturn]] void Fail(int line, const std::string& what) const {
        throw LevelError(fmt::format("{}:{}: {}", file_, line, what));
    }

    // Where every segment begins, and where the platforms end.
    void Place() {
        // z is where the next row begins and rowZ where the current one began. A `beside` segment
        // takes rowZ and leaves z alone: if a feature at 10 takes 4, one beside it is also at 10
        // and the next row starts at 14.
        double z = 0, rowZ = 0;
        for (const Segment& s : level_.segments) {
            const double at = s.beside ? rowZ : z;
            plan_.segmentZ.push_back(at);
            if (!s.beside) {
                rowZ = at;
                z = at + CourseTaken(s);
            }
            if (Ends(s.kind)) ends_.push_back(at);
            // A finish ends its platform at the far side, so this uses z, already moved on, where
            // the kinds above use their start.
            if (s.kind == SegmentKind::Finish) ends_.push_back(z);
            // One entry per checkpoint, in segment order; Gates pairs them up again by counting.
            if (s.kind == SegmentKind::Checkpoint) gateZ_.push_back(at + 1);
        }
        courseEnd_ = z;
    }

    // Takes the first match, so it relies on ends_ being in course order. An end at `after` itself
    // is skipped, and past the last one the course end counts.
    double NextEnd(double after) const {
        for (double e : ends_)
            if (e > after + 1e-9) return e;
        return courseEnd_;
    }

    // Closures may touch but not overlap in a shared lane: 10 to 14 and 14 to 18 pass, 10 to 14
    // and 13 to 17 fail.
    void AddClosure(const Closure& c) {
        for (const Closure& o : closures_)
            if ((o.mask & c.mask) && o.z0 < c.z1 - 1e-9 && c.z0 < o.z1 - 1e-9)
                Fail(c.line, fmt::format("the {} lane already has the {} of line {} here",
                                         FirstLaneName(o.mask & c.mask), KindText(o.kind), o.line));
        closures_.push_back(c);
    }

    // Holes, bridges and splits: the stretches with lanes missing.
    void Close() {
        const auto& segs = level_.segments;
        const Segment* split = nullptr;
        double splitZ = 0;
        for (size_t i = 0; i < segs.size(); ++i) {
            const Segment& s = segs[i];
            const double z = plan_.segmentZ[i];
            const LaneMask mask = MaskOf(s.laneLo, s.laneHi);
            // While a split is open, just the kinds listed here may come before its join. A
            // checkpoint gets through, but Gates refuses it if its gate falls inside the split.
            if (split && s.kind != SegmentKind::Join && s.kind != SegmentKind::Run &&
                !IsObstacle(s.kind) && s.kind != SegmentKind::Prompt &&
                s.kind != SegmentKind::Rails && s.kind != SegmentKind::Edges &&
                s.kind != SegmentKind::Checkpoint)
                Fail(split->line, fmt::format("the split's sides do not meet again: line {} "
                                              "comes before its join",
                                              s.line));
            switch (s.kind) {
                case SegmentKind::Hole:
                case SegmentKind::Bridge: {
                    // A hole removes the lanes it names, a bridge the ones it does not: a bridge
                    // on the centre lane closes left and right.
                    const LaneMask gone = s.kind == SegmentKind::Hole ? mask : kAllLanes & ~mask;
                    if (gone == kAllLanes)
                        Fail(s.line, "a hole across every lane is a gap: write gap");
                    if (gone == 0) Fail(s.line, "a bridge as wide as the course is a run");
                    const double end = NextEnd(z);
                    // The tolerance forgives rounding in summed lengths. With the platform ending
                    // at 26, a hole at 20 may be 6 long; at 7 it is reported as running 1 past.
                    if (z + s.length > end + 1e-9)
                        Fail(s.line, fmt::format("the {} runs {} past the end of its platform",
                                                 KindText(s.kind), z + s.length - end));
                    AddClosure({gone, z, z + s.length, s.line, s.kind});
                    break;
                }
                case SegmentKind::Split:
                    split = &s;
                    splitZ = z;
                    break;
                case SegmentKind::Join: {
                    if (!split) Fail(s.line, "a join without a split before it");
                    // The closure waits for the join because its length is unknown until then. A
                    // split at 40 joined at 50 is 10 long, within the limits, and closes the
                    // outermost lane on its side.
                    const double length = z - splitZ;
                    if (length < kSplitMin || length > kSplitMax)
                        Fail(split->line,
                             fmt::format("the split is {} long; its sides meet after {} to {}",
                                         length, kSplitMin, kSplitMax));
                    const int lane = split->side == WallSide::Left ? 0 : kLaneCount - 1;
                    AddClosure({1u << lane, splitZ, z, split->line, SegmentKind::Split});
                    split = nullptr;
                    break;
                }
                default:
                    break;
            }
        }
        if (split) Fail(split->line, "the split's sides do not meet again: no join");
    }

    void CheckFeatures() {
        const auto& segs = level_.segments;
        LaneMask row = 0;
        for (size_t i = 0; i < segs.size(); ++i) {
            const Segment& s = segs[i];
            if (!IsObstacle(s.kind)) continue;
            const LaneMask mask = MaskOf(s.laneLo, s.laneHi);
            // row gathers the lanes taken by obstacles set beside each other; one that is not
            // `beside` starts a new row.
            if (!s.beside) row = 0;
            if (row & mask)
                Fail(s.line, fmt::format("two features in the {} lane", FirstLaneName(row & mask)));
            row |= mask;
            const double z = plan_.segmentZ[i];
            for (const Closure& c : closures_)
                if ((c.mask & mask) && c.z0 < z + kObstacleLength && z < c.z1)
                    Fail(s.line, fmt::format("the {} lane of the {} is off the course here (the "
                                             "{} of line {})",
                                             FirstLaneName(c.mask & mask), KindText(s.kind),
                                             KindText(c.kind), c.line));
            features_.push_back({mask, z, s.kind});
        }
    }

    void Gates() {
        const auto& segs = level_.segments;
        size_t gate = 0;
        for (size_t i = 0; i < segs.size(); ++i) {
            if (segs[i].kind != SegmentKind::Checkpoint) continue;
            const double z0 = gateZ_[gate];
            // A gate's stretch runs to the next gate, and the last one's to the end of the course.
            const double z1 = gate + 1 < gateZ_.size() ? gateZ_[gate + 1] : courseEnd_;
            ++gate;
            GateLanes g;
            for (const Closure& c : closures_) {
                // Any overlap takes the lane out for the whole stretch, so three one-lane holes in
                // different lanes leave none safe, even if a runner could weave between them.
                if (c.z0 < z1 && z0 < c.z1) g.safe &= ~c.mask;
                if (c.kind == SegmentKind::Split && z0 > c.z0 && z0 < c.z1)
                    Fail(segs[i].line,
                         fmt::format("a checkpoint inside the split of line {}", c.line));
            }
            if (!g.safe)
                Fail(segs[i].line,
                     "no lane runs open from this checkpoint to the next: "
                     "put a checkpoint between the holes");
            for (const Feature& f : features_)
                if (f.z >= z0 && f.z < z1)
                    for (int l = 0; l < kLaneCount; ++l)
                        if (f.mask & (1u << l)) g.pay[static_cast<size_t>(l)] += RivalPay(f.kind);
            plan_.gates.push_back(g);
        }
    }

    static constexpr double kObstacleLength = 4;
    static constexpr double kSplitMin = 6, kSplitMax = 16;

    // Both are references, so the level and file name must outlive the Planner.
    const LevelDescription& level_;
    const std::string& file_;
    CoursePlan plan_;
    std::vector<double> ends_, gateZ_;
    double courseEnd_ = 0;
    std::vector<Closure> closures_;
    std::vector<Feature> features_;
};

}  // namespace

// "centre" gives {1, 1} and "left-centre" gives {0, 1}. An unknown name, a missing side as in
// "left-", or a reversed pair such as "right-left" gives nullopt.
std::optional<std::pair<int, int>> ParseLanes(const std::string& word) {
    if (word == "all") return std::pair{0, kLaneCount - 1};
    const size_t dash = word.find('-');
    const int lo = LaneNamed(word.substr(0, dash));
    const int hi = dash == std::string::npos ? lo : LaneNamed(word.substr(dash + 1));
    if (lo < 0 || hi < 0 || hi < lo) return std::nullopt;
    return std::pair{lo, hi};
}

// Both numbers must be valid lanes, as they index the names unchecked. The full width is tested
// first, so "left-right" read by ParseLanes is written back as "all".
std::string LanesText(int lo, int hi) {
    if (lo == 0 && hi == kLaneCount - 1) return "all";
    if (lo == hi) return kLaneNames[lo];
    return fmt::format("{}-{}", kLaneNames[lo], kLaneNames[hi]);
}

// x is measured from the middle of the course, so half the width is added before dividing. A
// position off either side gets the outer lane there.
int LaneAt(double x) {
    const int lane = static_cast<int>(std::floor((x + kCourseWidth / 2) / kLaneWidth));
    return std::clamp(lane, 0, kLaneCount - 1);
}

CoursePlan PlanCourse(const LevelDescription& level, const std::string& file) {
    return Planner(level, file).Plan();
}

}  // namespace game
