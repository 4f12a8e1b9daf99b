/*
 * Turns the command-line arguments into an Options, or throws UsageError at the first one it
 * cannot accept. ParseOptions splits each argument into a name and a value and looks the name up
 * in OptionTable, whose entry says whether a value is due and holds the handler that checks and
 * stores it. CheckCombinations runs once all arguments are stored, because the options that belong
 * together may come in any order. Nothing here opens a file or touches the engine.
 */
#include "app/options.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <type_traits>

#include "app/check_levels.h"
#include "engine/core/read_real.h"

namespace app {
namespace {

// Reads a number only if the whole text is one. For whole numbers "12x", "+5", " 5" and an empty
// text all give nullopt, and so does a value too large for T. A minus sign is read for signed
// types only, so "-1" is no uint64_t.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    if constexpr (std::is_floating_point_v<T>) {
        double real = 0;
        if (!engine::ReadReal(text, real)) return std::nullopt;
        // The text is read as a double and then narrowed, so the callers that ask for a float
        // still test it with isfinite.
        return static_cast<T>(real);
    } else {
        T value{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops without an error at the first character it cannot use, so the end has
        // to be compared too: "12x" reads 12 and stops at the x.
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            return std::nullopt;
        return value;
    }
}

// The option's name is passed in only for the message, so several options can share this check.
float PositiveSeconds(const std::string& option, const std::string& text, bool allowZero) {
    auto v = ParseNumber<float>(text);
    // NaN compares false with everything and would slip past both range tests, which is why
    // isfinite is asked first.
    if (!v || !std::isfinite(*v) || *v < 0 || (!allowZero && *v == 0))
        throw UsageError(fmt::format("{} wants a {} number, not \"{}\"", option,
                                     allowZero ? "non-negative" : "positive", text));
    return *v;
}

// "a,,b" -> "a", "", "b": an empty item is kept, for its option to refuse.
std::vector<std::string> SplitCommas(const std::string& list) {
    std::vector<std::string> items;
    // The <= gives the text after a last comma its turn, even when it is empty. For "a," the first
    // pass stores "a" and moves to 2, which equals the size, and the second stores "". An empty
    // list gives one empty item.
    for (size_t at = 0; at <= list.size();) {
        // find returns npos, the largest size_t, when no comma is left; min turns that into the
        // end of the list, so the last item needs no case of its own.
        const size_t comma = std::min(list.find(',', at), list.size());
        items.push_back(list.substr(at, comma - at));
        at = comma + 1;
    }
    return items;
}

// Checks the form only: exactly one dot with text on both sides. "Player.speed" passes, while
// "speed", ".speed", "Player." and "A.b.c" are refused. Whether such a type or field exists is not
// asked here.
std::vector<std::string> SplitFields(const std::string& list) {
    std::vector<std::string> fields = SplitCommas(list);
    for (const std::string& f : fields) {
        size_t dot = f.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == f.size() ||
            f.find('.', dot + 1) != std::string::npos)
            throw UsageError(fmt::format("--trace-fields: \"{}\" is not Type.field", f));
    }
    return fields;
}

constexpr float kMinFps = 10, kMaxFps = 1000;

using Handler = std::function<void(Options&, const std::string& option, const std::string& value)>;
// takesValue tells ParseOptions whether to use up the next argument, so it must agree with what
// the handler does. A handler whose option takes no value is given an empty one.
struct OptionInfo {
    bool takesValue;
    Handler handle;
};

// Built on the first call and kept for the rest of the process, so iterators into it stay good. A
// key is the whole option with its dashes. A new option needs an entry here, its text in UsageText
// and, if it depends on another option, a test in CheckCombinations.
const std::map<std::string, OptionInfo, std::less<>>& OptionTable() {
    static const std::map<std::string, OptionInfo, std::less<>> table = {
        {"--help", {false, [](Options& o, auto&, auto&) { o.help = true; }}},
        {"--version", {false, [](Options& o, auto&, auto&) { o.version = true; }}},
        {"--headless", {false, [](Options& o, auto&, auto&) { o.headless = true; }}},
        {"--autopilot", {false, [](Options& o, auto&, auto&) { o.autopilot = true; }}},
        {"--fps",
         {true,
          [](Options& o, auto&, auto& v) {
              // Below 10 a race's frames are too long to finish it; above 1000 they are
              // shorter than the clock's resolution of a physics step.
              auto fps = ParseNumber<float>(v);
              // Both limits are themselves allowed. The finite test also refuses NaN, which the
              // two comparisons would let through.
              if (!fps || !std::isfinite(*fps) || *fps < kMinFps || *fps > kMaxFps)
                  throw UsageError(fmt::format("--fps wants a frame rate from {} to {}, not \"{}\"",
                                               kMinFps, kMaxFps, v));
              o.fps = *fps;
          }}},
        {"--scene",
         {true,
          [](Options& o, auto&, auto& v) {
              // All digits is a build index, however large: a file name needs more.
              if (!v.empty() && v.find_first_not_of("0123456789") == std::string::npos) {
                  // Only digits get this far, so a failure here means the number does not fit an
                  // int. "99999999999" is therefore reported as out of range and not tried as a
                  // file name.
                  auto index = ParseNumber<int>(v);
                  if (!index)
                      throw UsageError(fmt::format(
                          "--scene: build index {} is out of range (0 to {})", v, INT_MAX));
                  o.sceneIndex = *index;
                  // Lets a later --scene N replace an earlier --scene FILE; with the file name
                  // left in place both would be set.
                  o.sceneFile.clear();
              } else if (v.size() > 1 && v[0] == '-' &&
                         v.find_first_not_of("0123456789", 1) == std::string::npos) {
                  // "-3" is taken for a mistaken index, but "-3.json" and a lone "-" go on to the
                  // branch below as file names.
                  throw UsageError("--scene: a build index is 0 or more");
              } else {
                  o.sceneFile = v;
              }
          }}},
        {"--log-level",
         {true,
          [](Options& o, auto&, auto& v) {
              if (v != "info" && v != "debug")
                  throw UsageError(fmt::format("--log-level wants info or debug, not \"{}\"", v));
              o.debugLog = v == "debug";
          }}},
        {"--save", {true, [](Options& o, auto&, auto& v) { o.save = v; }}},
        {"--seed",
         {true,
          [](Options& o, auto&, auto& v) {
              // The failed parse is stored before it is tested, which does no harm, since the
              // throw gives up the whole Options. The test asks whether there is a value and not
              // what it is, so 0 is a seed like the rest.
              o.seed = ParseNumber<uint64_t>(v);
              if (!o.seed)
                  throw UsageError(fmt::format("--seed wants a whole number, not \"{}\"", v));
          }}},
        {"--frames",
         {true,
          [](Options& o, auto&, auto& v) {
              o.frames = ParseNumber<long long>(v);
              // The first test guards the dereference in the second. The other counts, --races,
              // --seeds and --jobs, follow the same pattern.
              if (!o.frames || *o.frames < 1)
                  throw UsageError(
                      fmt::format("--frames wants a count of 1 or more, not \"{}\"", v));
          }}},
        {"--races",
         {true,
          [](Options& o, auto&, auto& v) {
              o.races = ParseNumber<int>(v);
              if (!o.races || *o.races < 1)
                  throw UsageError(
                      fmt::format("--races wants a count of 1 or more, not \"{}\"", v));
          }}},
        {"--script", {true, [](Options& o, auto&, auto& v) { o.script = v; }}},
        {"--trace", {true, [](Options& o, auto&, auto& v) { o.trace = v; }}},
        {"--trace-fields",
         {true, [](Options& o, auto&, auto& v) { o.traceFields = SplitFields(v); }}},
        {"--screenshot", {true, [](Options& o, auto&, auto& v) { o.screenshot = v; }}},
        {"--stats", {false, [](Options& o, auto&, auto&) { o.stats = true; }}},
        {"--pass-times", {false, [](Options& o, auto&, auto&) { o.passTimes = true; }}},
        {"--quality",
         {true,
          [](Options& o, auto&, auto& v) {
              using Q = engine::PictureQuality;
              // Left unset when the option is absent, which SetUpEngine reads as no choice made on
              // the command line.
              if (v == "low")
                  o.quality = Q::Low;
              else if (v == "medium")
                  o.quality = Q::Medium;
              else if (v == "high")
                  o.quality = Q::High;
              else
                  throw UsageError(
                      fmt::format("--quality wants low, medium or high, not \"{}\"", v));
          }}},
        {"--skinning",
         {true,
          [](Options& o, auto&, auto& v) {
              using P = engine::SkinningPlace;
              if (v == "gpu")
                  o.skinning = P::Gpu;
              else if (v == "processor")
                  o.skinning = P::Processor;
              else
                  throw UsageError(fmt::format("--skinning wants gpu or processor, not \"{}\"", v));
          }}},
        {"--after",
         {true, [](Options& o, auto& opt, auto& v) { o.after = PositiveSeconds(opt, v, true); }}},
        {"--size",
         {true,
          [](Options& o, auto&, auto& v) {
              // Splits at the first x, and each side must then be a whole number. "1280x720" gives
              // 1280 and 720; "1x2x3" fails because "2x3" is no number, and "1280X720" because
              // only the small letter is looked for.
              size_t x = v.find('x');
              auto w = x == std::string::npos ? std::nullopt
                                              : ParseNumber<int>(std::string_view(v).substr(0, x));
              auto h = x == std::string::npos ? std::nullopt
                                              : ParseNumber<int>(std::string_view(v).substr(x + 1));
              // Catches a missing x as well, since both numbers are then nullopt.
              if (!w || !h || *w < 1 || *h < 1)
                  throw UsageError(fmt::format("--size wants WIDTHxHEIGHT, not \"{}\"", v));
              o.size = std::pair{*w, *h};
          }}},
        {"--assets", {true, [](Options& o, auto&, auto& v) { o.assets = v; }}},
        {"--check-levels", {false, [](Options& o, auto&, auto&) { o.checkLevels = true; }}},
        {"--seeds",
         {true,
          [](Options& o, auto&, auto& v) {
              o.seeds = ParseNumber<int>(v);
              if (!o.seeds || *o.seeds < 1)
                  throw UsageError(
                      fmt::format("--seeds wants a count of 1 or more, not \"{}\"", v));
          }}},
        {"--drivers",
         {true,
          [](Options& o, auto&, auto& v) {
              // A second --drivers replaces the first list and does not add to it.
              o.drivers.clear();
              for (const std::string& name : SplitCommas(v)) {
                  // An empty item, as in "idle,,left", matches no driver and is refused here.
                  // ChosenDrivers later looks the names up without a test, so none may get past
                  // this point unchecked.
                  if (!DriverNamed(name))
                      throw UsageError(
                          fmt::format("--drivers wants autopilot, idle, weave, left or right, "
                                      "comma-separated, not \"{}\"",
                                      name));
                  // A driver named twice would play the same seeds again and get a second line in
                  // the table. "weave,idle,weave" keeps weave, idle, in the order first given.
                  if (std::find(o.drivers.begin(), o.drivers.end(), name) == o.drivers.end())
                      o.drivers.push_back(name);
              }
          }}},
        {"--report", {true, [](Options& o, auto&, auto& v) { o.report = v; }}},
        {"--jobs",
         {true,
          [](Options& o, auto&, auto& v) {
              o.jobs = ParseNumber<int>(v);
              if (!o.jobs || *o.jobs < 1)
                  throw UsageError(fmt::format("--jobs wants a count of 1 or more, not \"{}\"", v));
          }}},
        {"--record-run", {true, [](Options& o, auto&, auto& v) { o.recordRun = v; }}},
        {"--verify-run", {true, [](Options& o, auto&, auto& v) { o.verifyRun = v; }}},
        {"--ghost", {true, [](Options& o, auto&, auto& v) { o.ghost = v; }}},
    };
    return table;
}

// An empty string or list stands for an option that was not given, which works because
// ParseOptions refuses empty values. Options whose zero would be a real value are optionals
// instead.
void CheckCombinations(const Options& o) {
    if (!o.traceFields.empty() && o.trace.empty())
        throw UsageError("--trace-fields needs --trace FILE");
    // Asks whether --after was given and not how long it is, so "--after 0" without a screenshot
    // is refused too.
    if (o.after && o.screenshot.empty()) throw UsageError("--after goes with --screenshot");
    if (o.size && o.headless)
        throw UsageError("--size sets the window; it cannot be used with --headless");
    if (o.seeds && !o.checkLevels) throw UsageError("--seeds goes with --check-levels");
    if (!o.drivers.empty() && !o.checkLevels)
        throw UsageError("--drivers goes with --check-levels");
    if (!o.report.empty() && !o.checkLevels) throw UsageError("--report goes with --check-levels");
    if (o.jobs && !o.checkLevels) throw UsageError("--jobs goes with --check-levels");
    // Requiring --headless here also rules out --size and --screenshot for a level check, through
    // their own tests against it.
    if (o.checkLevels && (!o.headless || !o.autopilot))
        throw UsageError("--check-levels runs with --headless --autopilot");
    if (o.races && !o.autopilot) throw UsageError("--races goes with --autopilot");
    if (o.checkLevels && (!o.recordRun.empty() || !o.ghost.empty()))
        throw UsageError("--check-levels records no runs and races no ghosts");
    // Options not listed here, such as --assets or --fps, may still stand beside --verify-run.
    if (!o.verifyRun.empty() && (o.autopilot || !o.script.empty() || !o.recordRun.empty() ||
                                 !o.ghost.empty() || o.checkLevels || !o.screenshot.empty()))
        throw UsageError("--verify-run replays a run file on its own");
    if (!o.screenshot.empty() && o.headless)
        throw UsageError("--screenshot renders a window; it cannot be used with --headless");
}

}  // namespace

// Expects the arguments without the program's name, as main passes them. They are handled from
// left to right, so for an option with a single value the last one given wins: "--fps 30 --fps 60"
// leaves 60.
Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i], value;
        bool inlineValue = false;
        // Only the first equals sign splits, so "--save=a=b.db" has the value "a=b.db". An
        // argument that does not start with two dashes is left whole and ends up as an unknown
        // option.
        if (size_t eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = option.substr(eq + 1);
            // Cuts the name down only after the value has been copied out of the same string.
            option.resize(eq);
            inlineValue = true;
        }
        auto it = OptionTable().find(option);
        if (it == OptionTable().end())
            throw UsageError(fmt::format("unknown option \"{}\"", args[i]));
        // Asks about the sign and not the text after it, so "--headless=" is refused although its
        // value is empty.
        if (!it->second.takesValue && inlineValue)
            throw UsageError(fmt::format("{} takes no value", option));
        if (it->second.takesValue && !inlineValue) {
            if (i + 1 == args.size()) throw UsageError(fmt::format("{} needs a value", option));
            // Takes the next argument whatever it looks like, which is how "--scene -3" reaches
            // its own message. Moving i on keeps the value from being read as an option in the
            // next turn.
            value = args[++i];
        }
        // Covers both "--save=" and a separate empty argument. CheckCombinations depends on this,
        // as it reads an empty string as not given.
        if (it->second.takesValue && value.empty())
            throw UsageError(fmt::format("{} needs a value", option));
        it->second.handle(o, option, value);
    }
    // Has to wait for the end of the loop: in "--seeds 5 --check-levels --headless --autopilot"
    // the first option is only justified by a later one.
    CheckCombinations(o);
    return o;
}

// The numbers in this text are typed by hand and must follow the code: the frame rates kMinFps and
// kMaxFps, the 3600 frames and 3 minutes (180 s) a race of headless_run.h, the three default
// seeds, and the limits and ten endless levels of check_levels.h. The pointer is to a literal, so
// it stays good for the whole run and is not to be freed.
const char* UsageText() {
    return R"(usage: vaultline [options]

  --headless              no window and no sound; every frame lasts 1/F s (see --fps)
  --fps F                 headless frame rate, 10 to 1000 (default 60)
  --scene N|FILE          start at build index N or at a scene file (default 0, the menu)
  --log-level LEVEL       info or debug: debug adds the developer's trace lines, such as
                          the coin flight's "playing" and "Finished" (default info)
  --save FILE             the saved-progress file (default: the user's data folder's
                          progress.db; headless runs without --save keep it in memory)
  --seed S                seed of every random draw (headless runs are repeatable;
                          windowed runs without it seed from the clock)
  --frames N              stop after N frames (headless default: at quit or 3600 frames,
                          with --races K at quit or K x 3 minutes of game time)
  --script FILE           timed input: one JSON object per line, e.g.
                            {"time": 0.5, "call": "GameManager.StartGame"}
                            {"time": 1.0, "stick": -1}
                            {"time": 1.0, "axis": "Horizontal", "value": 1}
                            {"frame": 90, "key": "Escape"}
  --trace FILE            write one JSON line per physics step: step, time and ...
  --trace-fields LIST     ... these fields, comma-separated Type.field (Type.position
                          is the node's world position)
  --autopilot             let the game's autopilot play: from the menu, race after race
                          (headless with --scene FILE: that one race, ended after its results)
  --races K               with --autopilot: end the run after K race results
  --screenshot FILE       (windowed) write a PNG after --after SECONDS of game time, quit
  --after SECONDS         game time before the screenshot (default 0)
  --size WxH              (windowed) window size (default 1280x720)
  --stats                 (windowed) print the frame rate and the time per frame in the
                          simulation, drawing and presenting at exit; then the same for
                          the results' coin count alone ("results count: frames N, ...")
  --pass-times            (windowed) wait for the GL after each drawing pass and print the
                          time each pass took a frame at exit (slows the frame)
  --quality LEVEL         (windowed) picture quality: low, medium or high (default: the
                          level picked in SETTINGS, else high, or medium on a software GL)
  --skinning PLACE        (windowed) bend skinned models on the gpu or the processor
                          (default: the processor on a software GL, else the gpu)
  --assets DIR            the asset folder (default: share/vaultline beside an installed
                          binary, else the one the game was built with)
  --version               the version
  --check-levels          (with --headless --autopilot) play every race level and the
                          first ten endless ones with each driver, print a line for each
                          level and driver; exit 1 when a target is missed (the autopilot
                          finishes every run, wins one and keeps to the time band; rivals
                          fall at most once a race; from level 2 on the idle driver never
                          wins and is 8 % slower, and the weave driver wins at most one run
                          in three; the left and right drivers finish every run, and
                          from level 2 on win at most one in three of a level and are
                          5 % slower)
  --seeds N               runs per level and driver of --check-levels, seeds 1 to N
                          (default 3)
  --drivers LIST          --check-levels' drivers, comma-separated: autopilot (plays
                          well), idle (no input after start), weave (random steering),
                          left and right (the stick held to that side) (default: all five)
  --report FILE           --check-levels also writes its runs to FILE as JSON
  --jobs N                --check-levels plays N races at once, each in a worker process
                          (default: the machine's cores)
  --record-run FILE       write the player's run to FILE when a race ends (with
                          --autopilot too: its input is the player's); exit 1 at the
                          end when it could not be written
  --verify-run FILE       replay the run FILE headless; print "verified: level L time T
                          place P" and exit 0, or what differs and exit 1
  --ghost FILE            race against the ghost of the run FILE (in races of its level)
  --help                  this text
)";
}

}  // namespace app
