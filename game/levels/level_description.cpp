/*
 * Reads a level's text into a LevelDescription and writes one back as text. The reader takes a
 * line at a time: it cuts the comment, splits the words and lets the keyword choose between a
 * setting, stored in the level, and a segment, appended in course order by ReadSegment. Once the
 * lines are read it checks what concerns the whole level, ending with PlanCourse. Reader and
 * writer share one table of segment keywords, but each has its own switch over the arguments, so a
 * change to a segment's syntax has to be made in both. Faults end the reading with a LevelError.
 */
#include "game/levels/level_description.h"

#include <fmt/format.h>

#include <cmath>
#include <sstream>

#include "game/levels/course_lanes.h"
#include "game/levels/themes.h"

namespace game {

namespace {

struct KindName {
    SegmentKind kind;
    const char* name;
};
// Serves both directions: KindNamed looks up the keyword, KindText the kind. A kind without a row
// here cannot be read and would be written as "?".
constexpr KindName kKinds[] = {
    {SegmentKind::Start, "start"},     {SegmentKind::Run, "run"},
    {SegmentKind::Step, "step"},       {SegmentKind::Gap, "gap"},
    {SegmentKind::Hurdle, "hurdle"},   {SegmentKind::Bar, "bar"},
    {SegmentKind::Vault, "vault"},     {SegmentKind::Booster, "booster"},
    {SegmentKind::Strip, "strip"},     {SegmentKind::Climb, "climb"},
    {SegmentKind::WallRun, "wallrun"}, {SegmentKind::Checkpoint, "checkpoint"},
    {SegmentKind::Rails, "rails"},     {SegmentKind::Edges, "edges"},
    {SegmentKind::Prompt, "prompt"},   {SegmentKind::Hole, "hole"},
    {SegmentKind::Bridge, "bridge"},   {SegmentKind::Split, "split"},
    {SegmentKind::Join, "join"},       {SegmentKind::Finish, "finish"},
};

// One line's words, read left to right; every fault names the line.
class Words {
  public:
    Words(std::vector<std::string> words, std::string where)
        : words_(std::move(words)), where_(std::move(where)) {}

    bool Done() const { return at_ >= words_.size(); }
    // Needs a word to be left; callers test Done first.
    const std::string& Peek() const { return words_[at_]; }
    // `what` is used just for the message when the line ends too early.
    std::string Word(const char* what) {
        if (Done()) Fail(fmt::format("{} is missing", what));
        return words_[at_++];
    }
    // Both bounds are allowed values. The range test comes last, so that text which is no number
    // gets its own message.
    double Number(const char* what, double lo, double hi) {
        std::string w = Word(what);
        size_t used = 0;
        double v = 0;
        try {
            // stod stops at the first character it cannot use: "12x" gives 12 with `used` at 2,
            // and the comparison with the word's size of 3 then refuses it.
            v = std::stod(w, &used);
        } catch (const std::exception&) {
            // Words come from splitting at white space and are not empty, so a count of 0 cannot
            // match the size and the check below reports the fault.
            used = 0;
        }
        // stod also accepts "inf" and "nan"; a NaN would pass the range test, since both of its
        // comparisons are false.
        if (used != w.size() || !std::isfinite(v))
            Fail(fmt::format("{} \"{}\" is not a number", what, w));
        if (v < lo || v > hi) Fail(fmt::format("{} {} is outside {} to {}", what, w, lo, hi));
        return v;
    }
    // Number has checked the range before the cast, so the value fits an int as long as the bounds
    // do.
    int Whole(const char* what, int lo, int hi) {
        const double v = Number(what, lo, hi);
        if (v != std::floor(v)) Fail(fmt::format("{} {} is not a whole number", what, v));
        return static_cast<int>(v);
    }
    Rgb Colour(const char* what) {
        Rgb c;
        c.r = Number(what, 0, 1);
        c.g = Number(what, 0, 1);
        c.b = Number(what, 0, 1);
        return c;
    }
    // Fills an inclusive span: a single lane gives laneLo equal to laneHi.
    void Lanes(Segment& s) {
        const std::string w =
            Word("lanes (left, centre, right, a span such as left-centre, or all)");
        const auto lanes = ParseLanes(w);
        if (!lanes)
            Fail(
                fmt::format("\"{}\" is not a lane: left, centre, right, a span such as "
                            "left-centre, or all",
                            w));
        s.laneLo = lanes->first;
        s.laneHi = lanes->second;
    }
    // Moves on only when the next word matches, so optional parts tried one after another must be
    // written in that order. A word that no Take accepts stays there for End to report.
    bool Take(const char* key) {
        if (Done() || Peek() != key) return false;
        ++at_;
        return true;
    }
    // Joins the words with single spaces, so runs of blanks in a name shrink to one.
    std::string Rest() {
        std::string out;
        while (!Done()) out += (out.empty() ? "" : " ") + words_[at_++];
        return out;
    }
    // Called when a line's known words are read, so that a misspelt option is reported instead of
    // being ignored.
    void End() {
        if (!Done()) Fail(fmt::format("unexpected \"{}\"", Peek()));
    }
    // Being noreturn lets callers carry on as if the check had passed, with no return after the
    // call.
    [[noreturn]] void Fail(const std::string& what) const {
        throw LevelError(fmt::format("{}: {}", where_, what));
    }

  private:
    std::vector<std::string> words_;
    std::string where_;
    size_t at_ = 0;
};

// The pointer leads into `look` itself, so writing through it changes the level; null means the
// name is unknown.
Rgb* PaletteEntry(LevelLook& look, const std::string& name) {
    if (name == "deck") return &look.deck;
    if (name == "wall") return &look.wall;
    if (name == "rail") return &look.rail;
    if (name == "hurdle") return &look.hurdle;
    if (name == "bar") return &look.bar;
    if (name == "vault") return &look.vault;
    if (name == "gate") return &look.gate;
    return nullptr;
}

// On false `kind` is left as it was.
bool KindNamed(const std::string& keyword, SegmentKind& kind) {
    for (const KindName& k : kKinds)
        if (keyword == k.name) {
            kind = k.kind;
            return true;
        }
    return false;
}

// The obstacles written beside the first one on its line, each with its lanes.
void ReadBeside(Words& w, int line, LevelDescription& level) {
    while (!w.Done()) {
        Segment b;
        b.line = line;
        // The mark that it shares the course length of the obstacle before it; CourseTaken counts
        // it as 0.
        b.beside = true;
        const std::string keyword = w.Word("obstacle");
        if (!KindNamed(keyword, b.kind) || !IsObstacle(b.kind))
            w.Fail(fmt::format("\"{}\" cannot stand beside an obstacle", keyword));
        // Lanes must be given here, though the first obstacle on a line may go without them.
        w.Lanes(b);
        level.segments.push_back(b);
    }
}

// Checks the line's own arguments first, then its place in the course, and appends the segment
// only when both hold.
void ReadSegment(Words& w, const std::string& keyword, int line, LevelDescription& level) {
    Segment s;
    s.line = line;
    if (!KindNamed(keyword, s.kind)) w.Fail(fmt::format("unknown line \"{}\"", keyword));
    bool beside = false;
    switch (s.kind) {
        case SegmentKind::Start:
        case SegmentKind::Run:
        case SegmentKind::Finish:
            s.length = w.Number("length", 1, 400);
            break;
        case SegmentKind::Step:
            // A rise, positive upwards, whereas gaps, wall runs and splits keep a drop in the same
            // field, positive downwards.
            s.height = w.Number("rise", -3, 0.5);
            s.length = w.Number("length", 2, 400);
            break;
        case SegmentKind::Gap:
            s.length = w.Number("length", 1, 14);
            // Shift and drop may come in either order; if one is repeated, the last value stands.
            while (!w.Done()) {
                if (w.Take("shift"))
                    s.shift = w.Number("shift", -4, 4);
                else if (w.Take("drop"))
                    s.height = w.Number("drop", -1, 6);
                else
                    w.Fail(fmt::format("unexpected \"{}\"", w.Peek()));
            }
            break;
        case SegmentKind::Climb:
            s.height = w.Number("height", 1.8, 5);
            break;
        case SegmentKind::WallRun: {
            std::string side = w.Word("side (left, right or both)");
            if (side == "left")
                s.side = WallSide::Left;
            else if (side == "right")
                s.side = WallSide::Right;
            else if (side == "both")
                s.side = WallSide::Both;
            else
                w.Fail(fmt::format("wall side \"{}\" is not left, right or both", side));
            s.length = w.Number("length", 4, 16);
            if (w.Take("drop")) s.height = w.Number("drop", -1, 6);
            break;
        }
        case SegmentKind::Checkpoint:
            // These are numbers from -4 to 4, not the lane words used by obstacles. The word
            // "lanes" with nothing after it leaves the list empty, as if it were not written.
            if (w.Take("lanes"))
                while (!w.Done()) s.lanes.push_back(w.Number("lane", -4, 4));
            break;
        case SegmentKind::Rails:
        case SegmentKind::Edges: {
            std::string v = w.Word("on or off");
            if (v != "on" && v != "off") w.Fail(fmt::format("\"{}\" is not on or off", v));
            s.on = v == "on";
            break;
        }
        case SegmentKind::Prompt:
            s.prompt = w.Whole("prompt number", 0, 6);
            break;
        case SegmentKind::Hurdle:
        case SegmentKind::Bar:
        case SegmentKind::Vault:
        case SegmentKind::Booster:
        case SegmentKind::Strip:
            // A bare keyword keeps the lanes a new Segment starts with. Words left after the lanes
            // begin a second obstacle, as in "hurdle left strip right".
            if (!w.Done()) {
                w.Lanes(s);
                beside = !w.Done();
            }
            break;
        case SegmentKind::Hole:
        case SegmentKind::Bridge:
            w.Lanes(s);
            s.length = w.Number("length", 2, 200);
            break;
        case SegmentKind::Split: {
            const std::string side = w.Word("side of the short way (left or right)");
            if (side != "left" && side != "right")
                w.Fail(fmt::format("the short way of a split is left or right, not \"{}\"", side));
            s.side = side == "left" ? WallSide::Left : WallSide::Right;
            // The drop when none is written; WriteLevelDescription leaves out this same value, so
            // the two must change together.
            s.height = 2;
            if (w.Take("drop")) s.height = w.Number("drop", 1.8, 4);
            break;
        }
        default:
            break;
    }
    // With obstacles beside it the line is not finished yet: ReadBeside takes the remaining words
    // to the end.
    if (!beside) w.End();
    // A start line, when there is one, is the first segment but for settings.
    bool started = false;
    // Settings are skipped to find the first real segment. For "rails on", "start 16", "run 10",
    // the run line passes over the rails, meets the start and is accepted.
    for (const Segment& before : level.segments) {
        if (before.kind != SegmentKind::Rails && before.kind != SegmentKind::Edges) {
            started = before.kind == SegmentKind::Start;
            break;
        }
    }
    const bool setting = s.kind == SegmentKind::Rails || s.kind == SegmentKind::Edges;
    if (s.kind == SegmentKind::Start && started) w.Fail("a course has one start line");
    if (s.kind != SegmentKind::Start && !setting && !started)
        w.Fail("the course begins with a start line");
    // This refuses rails and edges lines too, so the finish stays the last segment, as the check
    // at the end of the parse requires.
    if (!level.segments.empty() && level.segments.back().kind == SegmentKind::Finish)
        w.Fail("nothing comes after the finish");
    // Appended before the obstacles beside it, because the writer joins those to the line written
    // just before them.
    level.segments.push_back(s);
    if (beside) ReadBeside(w, line, level);
}

// Writes at most three decimals and no idle zeros: 2.5 gives "2.500" and then "2.5", while 100
// gives "100.000", "100." and then "100".
std::string Num(double v) {
    std::string s = fmt::format("{:.3f}", v);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.0001 rounds to "-0.000" and is trimmed to "-0".
    return s == "-0" ? "0" : s;
}

std::string Col(const Rgb& c) {
    return fmt::format("{} {} {}", Num(c.r), Num(c.g), Num(c.b));
}

}  // namespace

std::string LevelOrigin::ThemeAt() const {
    return themeLine ? fmt::format("{}:{}", file, themeLine) : file;
}

const char* KindText(SegmentKind kind) {
    for (const KindName& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

// These kinds share one syntax, take 4 units of course each and are the ones allowed beside
// another.
bool IsObstacle(SegmentKind kind) {
    return kind == SegmentKind::Hurdle || kind == SegmentKind::Bar || kind == SegmentKind::Vault ||
           kind == SegmentKind::Booster || kind == SegmentKind::Strip;
}

// Start 16, checkpoint, hurdle and run 10 add up to 16 + 2 + 4 + 10 = 32 units. CourseDraw adds
// the same amounts by hand while it lays an endless course, so a change here has to be made there
// as well.
double CourseTaken(const Segment& s) {
    // Must come before the obstacle test, or two obstacles side by side would take 8 units instead
    // of 4.
    if (s.beside) return 0;
    if (IsObstacle(s.kind)) return 4;
    switch (s.kind) {
        case SegmentKind::Start:
        case SegmentKind::Run:
        case SegmentKind::Step:
        case SegmentKind::Gap:
        case SegmentKind::WallRun:
        case SegmentKind::Finish:
            return s.length;
        case SegmentKind::Climb:
        case SegmentKind::Join:
            return 1;
        case SegmentKind::Checkpoint:
            return 2;
        // Settings, prompts, holes, bridges and splits take no length of their own.
        default:
            return 0;
    }
}

// Setting lines may stand anywhere, even between segments, and a repeated one overwrites the
// values it gives. Segment lines count in the order they are written.
LevelDescription ParseLevelDescription(const std::string& text, const std::string& file) {
    LevelDescription level;
    level.origin.file = file;
    bool rivalsGiven = false, timeGiven = false;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        // A # cuts the line wherever it stands, so a level's name cannot hold one.
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::istringstream split(raw);
        std::vector<std::string> words;
        // Splitting at white space also drops the carriage return of a Windows line end, which
        // LevelAt's binary read leaves in the text.
        for (std::string word; split >> word;) words.push_back(word);
        if (words.empty()) continue;
        Words w(std::move(words), fmt::format("{}:{}", file, line));
        const std::string key = w.Word("keyword");
        LevelLook& look = level.look;
        if (key == "name") {
            level.name = w.Rest();
        } else if (key == "time") {
            level.timeMin = w.Number("shortest time", 5, 600);
            // The value just read is the lower bound of the next, which keeps the band in order;
            // medals, rival speeds and skills are checked the same way.
            level.timeMax = w.Number("longest time", level.timeMin, 600);
            timeGiven = true;
        } else if (key == "medals") {
            level.medalGold = w.Number("gold time", 5, 600);
            level.medalSilver = w.Number("silver time", level.medalGold, 600);
            level.medalBronze = w.Number("bronze time", level.medalSilver, 600);
        } else if (key == "rivals") {
            level.rivals = w.Whole("rival count", 0, kMaxRivalsInALevel);
            // The optional parts are tried as speed, steer, skill and must be written in that
            // order; those left out keep the level's defaults.
            if (w.Take("speed")) {
                level.rivalSpeedMin = w.Number("slowest speed", 2, 20);
                level.rivalSpeedMax = w.Number("fastest speed", level.rivalSpeedMin, 20);
            }
            if (w.Take("steer")) level.rivalSteer = w.Number("steer", 0, 40);
            if (w.Take("skill")) {
                level.rivalSkillMin = w.Number("lowest skill", 0, 1);
                level.rivalSkillMax = w.Number("highest skill", level.rivalSkillMin, 1);
            }
            rivalsGiven = true;
        } else if (key == "names") {
            // A second names line replaces the first instead of adding to it.
            level.names.clear();
            while (!w.Done()) level.names.push_back(w.Word("name"));
        } else if (key == "palette") {
            std::string entry = w.Word("palette entry");
            Rgb* c = PaletteEntry(look, entry);
            if (!c) w.Fail(fmt::format("unknown palette entry \"{}\"", entry));
            *c = w.Colour("colour");
        } else if (key == "sky") {
            look.sky = w.Colour("sky colour");
            if (w.Take("horizon")) look.horizon = w.Colour("horizon colour");
            if (w.Take("ambient")) look.ambient = w.Colour("ambient colour");
        } else if (key == "light") {
            look.lightIntensity = w.Number("intensity", 0, 4);
            if (w.Take("angle")) {
                look.lightPitch = w.Number("pitch", 5, 90);
                look.lightYaw = w.Number("yaw", -180, 180);
            }
            if (w.Take("color")) look.lightColor = w.Colour("light colour");
        } else if (key == "fog") {
            look.fogStart = w.Number("fog start", 0, 2000);
            // At least one unit beyond the start, so the fog's range cannot be empty or reversed.
            look.fogEnd = w.Number("fog end", look.fogStart + 1, 5000);
        } else if (key == "surface") {
            look.surface = w.Colour("surface colour");
            if (w.Take("scroll")) {
                look.scrollU = w.Number("scroll u", -1, 1);
                look.scrollV = w.Number("scroll v", -1, 1);
            }
        } else if (key == "theme") {
            level.theme = w.Word("theme name");
            if (!FindTheme(level.theme))
                w.Fail(fmt::format("unknown theme \"{}\" (the themes: {})", level.theme,
                                   ThemeNames()));
            // Kept for ThemeAt, so that a later message about the theme can point to this line.
            level.origin.themeLine = line;
        } else if (key == "catcher") {
            level.catcherDepth = w.Number("catcher depth", 4, 60);
        } else {
            ReadSegment(w, key, line, level);
            // ReadSegment has already used up its line, so the End below is for setting lines.
            continue;
        }
        w.End();
    }
    // For faults of the level as a whole, which have no line to name.
    auto fail = [&file](const std::string& what) {
        throw LevelError(fmt::format("{}: {}", file, what));
    };
    if (!timeGiven) fail("the time band is missing (time SHORTEST LONGEST)");
    if (!rivalsGiven) fail("the rivals line is missing (rivals N speed SLOWEST FASTEST)");
    // The test for an empty list comes first because back() needs an element.
    if (level.segments.empty() || level.segments.back().kind != SegmentKind::Finish)
        fail("the course ends with a finish line");
    // Leaving out names is allowed, and so are more names than rivals; a list that is too short is
    // refused.
    if (!level.names.empty() && static_cast<int>(level.names.size()) < level.rivals)
        fail(fmt::format("{} names for {} rivals", level.names.size(), level.rivals));
    // The plan itself is dropped: the call is made for the checks, which throw when the lanes do
    // not work out.
    PlanCourse(level, file);
    return level;
}

// Numbers go through Num, so values finer than a thousandth come back rounded.
std::string WriteLevelDescription(const LevelDescription& level) {
    const LevelLook& k = level.look;
    std::string out;
    auto line = [&out](const std::string& s) { out += s + "\n"; };
    line("name " + level.name);
    // An empty theme gets no line, since the reader expects a word after the keyword.
    if (!level.theme.empty()) line("theme " + level.theme);
    line(fmt::format("time {} {}", Num(level.timeMin), Num(level.timeMax)));
    // A gold time of 0 means no medals; the reader would refuse it, as its lowest time is 5.
    if (level.medalGold > 0)
        line(fmt::format("medals {} {} {}", Num(level.medalGold), Num(level.medalSilver),
                         Num(level.medalBronze)));
    line(fmt::format("rivals {} speed {} {} steer {} skill {} {}", level.rivals,
                     Num(level.rivalSpeedMin), Num(level.rivalSpeedMax), Num(level.rivalSteer),
                     Num(level.rivalSkillMin), Num(level.rivalSkillMax)));
    if (!level.names.empty()) {
        std::string names = "names";
        for (const std::string& n : level.names) names += " " + n;
        line(names);
    }
    // These names must match those in PaletteEntry, or the reader refuses the written line.
    const std::pair<const char*, const Rgb*> palette[] = {
        {"deck", &k.deck}, {"wall", &k.wall},   {"rail", &k.rail}, {"hurdle", &k.hurdle},
        {"bar", &k.bar},   {"vault", &k.vault}, {"gate", &k.gate}};
    for (const auto& [name, c] : palette) line(fmt::format("palette {} {}", name, Col(*c)));
    line(fmt::format("sky {} horizon {} ambient {}", Col(k.sky), Col(k.horizon), Col(k.ambient)));
    line(fmt::format("light {} angle {} {} color {}", Num(k.lightIntensity), Num(k.lightPitch),
                     Num(k.lightYaw), Col(k.lightColor)));
    line(fmt::format("fog {} {}", Num(k.fogStart), Num(k.fogEnd)));
    line(fmt::format("surface {} scroll {} {}", Col(k.surface), Num(k.scrollU), Num(k.scrollV)));
    line(fmt::format("catcher {}", Num(level.catcherDepth)));
    for (const Segment& s : level.segments) {
        const bool allLanes = s.laneLo == 0 && s.laneHi == kLaneCount - 1;
        if (s.beside) {  // on the line of the obstacle it stands beside
            // Turns the line break after the previous obstacle into a space: "hurdle left" and a
            // strip on the right become "hurdle left strip right". This relies on the segment
            // before having written a line.
            out.back() = ' ';
            out += fmt::format("{} {}\n", KindText(s.kind), LanesText(s.laneLo, s.laneHi));
            continue;
        }
        std::string t = KindText(s.kind);
        switch (s.kind) {
            case SegmentKind::Start:
            case SegmentKind::Run:
            case SegmentKind::Finish:
                t += " " + Num(s.length);
                break;
            case SegmentKind::Step:
                t += fmt::format(" {} {}", Num(s.height), Num(s.length));
                break;
            case SegmentKind::Gap:
                t += " " + Num(s.length);
                // Shift and drop are written only when they are not zero, each with its keyword,
                // so the reader can tell which one it has.
                if (s.shift != 0) t += " shift " + Num(s.shift);
                if (s.height != 0) t += " drop " + Num(s.height);
                break;
            case SegmentKind::Climb:
                t += " " + Num(s.height);
                break;
            case SegmentKind::WallRun:
                t += s.side == WallSide::Left    ? " left "
                     : s.side == WallSide::Right ? " right "
                                                 : " both ";
                t += Num(s.length);
                if (s.height != 0) t += " drop " + Num(s.height);
                break;
            case SegmentKind::Checkpoint:
                if (!s.lanes.empty()) {
                    t += " lanes";
                    for (double x : s.lanes) t += " " + Num(x);
                }
                break;
            case SegmentKind::Rails:
            case SegmentKind::Edges:
                t += s.on ? " on" : " off";
                break;
            case SegmentKind::Prompt:
                t += fmt::format(" {}", s.prompt);
                break;
            case SegmentKind::Hurdle:
            case SegmentKind::Bar:
            case SegmentKind::Vault:
            case SegmentKind::Booster:
            case SegmentKind::Strip:
                // A full span is left out, which gives the bare keyword that the reader accepts.
                if (!allLanes) t += " " + LanesText(s.laneLo, s.laneHi);
                break;
            case SegmentKind::Hole:
            case SegmentKind::Bridge:
                // Unlike an obstacle's, these lanes are written even for a full span, because the
                // reader expects them before the length.
                t += fmt::format(" {} {}", LanesText(s.laneLo, s.laneHi), Num(s.length));
                break;
            case SegmentKind::Split:
                t += s.side == WallSide::Left ? " left" : " right";
                // 2 is what the reader fills in when no drop is written.
                if (s.height != 2) t += " drop " + Num(s.height);
                break;
            default:
                break;
        }
        line(t);
    }
    return out;
}

}  // namespace game
