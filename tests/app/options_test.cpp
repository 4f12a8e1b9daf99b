/*
 * Checks the command line from raw arguments to parsed options, and then two decisions taken from
 * those options: how many frames a headless run may last and where progress is saved. Two tables
 * drive the parser. One pairs an argument list with a predicate over the result, the other with a
 * piece of the message that the thrown UsageError must carry. The remaining tests fill an Options
 * by hand, so they check the derived values without the parser. The last of them changes the
 * process environment and the temporary folder, and undoes both before it asserts anything.
 */
#include "app/options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/engine_setup.h"
#include "app/headless_run.h"
#include "engine/app/log.h"

using app::Options;
using app::ParseOptions;

namespace {

// One accepted argument list with a predicate over what it parses to. A predicate, unlike a whole
// expected Options, lets a row look at just the fields its arguments concern, so a changed default
// elsewhere does not break every row.
struct Good {
    std::vector<std::string> args;
    std::function<bool(const Options&)> holds;
};

TEST(AppOptions, GoodArgumentLists) {
    const std::vector<Good> cases = {
        {{},
         [](const Options& o) {
             // An empty list is valid and gives 60 frames a second and scene 0. The settings
             // tested with a plain ! stay unset, which keeps "not given" apart from a given value.
             return !o.headless && o.fps == 60 && o.sceneIndex == 0 && o.sceneFile.empty() &&
                    !o.save && !o.seed && !o.frames && !o.quality && !o.skinning;
         }},
        {{"--headless", "--fps", "30"}, [](const Options& o) { return o.headless && o.fps == 30; }},
        {{"--fps", "10"}, [](const Options& o) { return o.fps == 10; }},
        {{"--fps", "1000"}, [](const Options& o) { return o.fps == 1000; }},
        {{"--log-level", "debug"}, [](const Options& o) { return o.debugLog; }},
        {{"--log-level=info"}, [](const Options& o) { return !o.debugLog; }},
        {{"--scene", "-x.json"}, [](const Options& o) { return o.sceneFile == "-x.json"; }},
        {{"--scene", "3"},
         [](const Options& o) { return o.sceneIndex == 3 && o.sceneFile.empty(); }},
        {{"--scene", "scenes/race_1.json"},
         [](const Options& o) { return o.sceneFile == "scenes/race_1.json"; }},
        {{"--scene=2"}, [](const Options& o) { return o.sceneIndex == 2; }},
        {{"--save", "/tmp/p.db", "--seed", "18446744073709551615"},
         [](const Options& o) {
             // This seed is 2^64 - 1, the largest unsigned 64-bit number. A parser that went
             // through a signed or floating type would overflow or round it, so the row holds the
             // full range open.
             return o.save == "/tmp/p.db" && o.seed == 18446744073709551615ull;
         }},
        {{"--headless", "--frames", "6000"}, [](const Options& o) { return o.frames == 6000; }},
        {{"--script", "s.jsonl", "--autopilot"},
         [](const Options& o) { return o.script == "s.jsonl" && o.autopilot && !o.races; }},
        {{"--autopilot", "--races", "5"},
         [](const Options& o) { return o.autopilot && o.races == 5; }},
        {{"--trace", "t.jsonl", "--trace-fields", "GameManager.gameStarted,PlayerScript.position"},
         [](const Options& o) {
             // The list is split at the comma and keeps the order given. Each entry stays whole as
             // Type.field.
             return o.trace == "t.jsonl" &&
                    o.traceFields == std::vector<std::string>{"GameManager.gameStarted",
                                                              "PlayerScript.position"};
         }},
        {{"--trace", "t.jsonl"}, [](const Options& o) { return o.traceFields.empty(); }},
        {{"--screenshot", "a.png", "--after", "2.5", "--size", "640x360"},
         [](const Options& o) {
             // The size is width first, then height. 2.5 has an exact binary form, so comparing
             // the float with == is reliable here.
             return o.screenshot == "a.png" && o.after == 2.5f && o.size == std::pair{640, 360};
         }},
        {{"--size", "1920x1080", "--stats"},
         [](const Options& o) {
             return o.size == std::pair{1920, 1080} && o.stats;
         }},
        {{"--quality", "low"},
         [](const Options& o) { return o.quality == engine::PictureQuality::Low; }},
        {{"--quality=medium"},
         [](const Options& o) { return o.quality == engine::PictureQuality::Medium; }},
        {{"--skinning", "processor"},
         [](const Options& o) { return o.skinning == engine::SkinningPlace::Processor; }},
        {{"--skinning=gpu"},
         [](const Options& o) { return o.skinning == engine::SkinningPlace::Gpu; }},
        {{"--headless", "--autopilot", "--check-levels"},
         [](const Options& o) { return o.checkLevels && !o.seeds; }},
        {{"--headless", "--autopilot", "--check-levels", "--seeds", "1"},
         [](const Options& o) { return o.checkLevels && o.seeds == 1; }},
        {{"--headless", "--autopilot", "--check-levels", "--drivers", "weave,idle,weave", "--jobs",
          "4", "--report", "r.json"},
         [](const Options& o) {
             // A driver named twice is kept once, at its first place: weave,idle,weave gives
             // weave, idle.
             return o.drivers == std::vector<std::string>{"weave", "idle"} && o.jobs == 4 &&
                    o.report == "r.json";
         }},
        {{"--assets", "/data/assets", "--help"},
         [](const Options& o) { return o.assets == "/data/assets" && o.help; }},
    };
    for (auto& c : cases) {
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        // Declared outside the macro so that the predicate below can still see it. The ASSERT
        // leaves the test at the first list that throws; with an EXPECT the predicate would go on
        // to judge a default Options that was never parsed.
        Options o;
        ASSERT_NO_THROW(o = ParseOptions(c.args)) << joined;
        EXPECT_TRUE(c.holds(o)) << joined;
    }
}

TEST(AppOptions, BadArgumentListsSayWhatIsWrong) {
    // Each message is a fragment to be found in the error, so a row quotes only as much as it
    // cares about. For --fps, 9.99 and 1000.5 fall just outside the range while the table of good
    // lists accepts 10 and 1000, which makes both ends inclusive. Several rows are well formed
    // word by word and fail only as a combination, such as --races without --autopilot.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"headless"}, "unknown option \"headless\""},
        {{"--fps"}, "--fps needs a value"},
        {{"--fps", "0"}, "--fps wants a frame rate from 10 to 1000, not \"0\""},
        {{"--fps", "fast"}, "--fps wants a frame rate from 10 to 1000"},
        {{"--fps", "-30"}, "--fps wants a frame rate from 10 to 1000"},
        {{"--fps", "1"}, "--fps wants a frame rate from 10 to 1000"},  // no race could finish
        {{"--fps", "9.99"}, "--fps wants a frame rate from 10 to 1000"},
        {{"--fps", "1000.5"}, "--fps wants a frame rate from 10 to 1000"},
        {{"--scene", "-1"}, "--scene: a build index is 0 or more"},
        {{"--scene", "99999999999"},
         "--scene: build index 99999999999 is out of range (0 to 2147483647)"},
        {{"--log-level", "verbose"}, "--log-level wants info or debug, not \"verbose\""},
        {{"--scene="}, "--scene needs a value"},
        {{"--seed", "abc"}, "--seed wants a whole number"},
        {{"--seed", "-5"}, "--seed wants a whole number"},
        {{"--frames", "0"}, "--frames wants a count"},
        {{"--frames", "12x"}, "--frames wants a count"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--trace-fields", "A.b"}, "--trace-fields needs --trace"},
        {{"--trace", "t", "--trace-fields", "GameManager"}, "\"GameManager\" is not Type.field"},
        {{"--trace", "t", "--trace-fields", "A.b,,C.d"}, "\"\" is not Type.field"},
        {{"--trace", "t", "--trace-fields", "A.b.c"}, "\"A.b.c\" is not Type.field"},
        {{"--after", "1"}, "--after goes with --screenshot"},
        {{"--headless", "--size", "640x480"}, "cannot be used with --headless"},
        {{"--screenshot", "a.png", "--size", "640"}, "--size wants WIDTHxHEIGHT"},
        {{"--screenshot", "a.png", "--size", "0x10"}, "--size wants WIDTHxHEIGHT"},
        {{"--screenshot", "a.png", "--after", "-1"}, "--after wants a non-negative number"},
        {{"--headless", "--screenshot", "a.png"}, "cannot be used with --headless"},
        {{"--quality", "ultra"}, "--quality wants low, medium or high, not \"ultra\""},
        {{"--skinning", "shader"}, "--skinning wants gpu or processor, not \"shader\""},
        {{"--check-levels"}, "--check-levels runs with --headless --autopilot"},
        {{"--headless", "--check-levels"}, "--check-levels runs with --headless --autopilot"},
        {{"--headless", "--autopilot", "--seeds", "2"}, "--seeds goes with --check-levels"},
        {{"--headless", "--autopilot", "--check-levels", "--seeds", "0"}, "--seeds wants a count"},
        {{"--headless", "--autopilot", "--check-levels", "--drivers", "autopilot,bot"},
         "--drivers wants autopilot, idle, weave, left or right, comma-separated, not \"bot\""},
        {{"--headless", "--autopilot", "--check-levels", "--drivers", "idle,"}, "not \"\""},
        {{"--headless", "--autopilot", "--check-levels", "--jobs", "0"},
         "--jobs wants a count of 1 or more, not \"0\""},
        {{"--headless", "--autopilot", "--jobs", "2"}, "--jobs goes with --check-levels"},
        {{"--headless", "--autopilot", "--report", "r.json"}, "--report goes with --check-levels"},
        {{"--autopilot", "--races", "0"}, "--races wants a count of 1 or more"},
        {{"--autopilot", "--races", "two"}, "--races wants a count of 1 or more"},
        {{"--races", "3"}, "--races goes with --autopilot"},
        {{"--verify-run", "r.json", "--autopilot"}, "--verify-run replays a run file on its own"},
        {{"--verify-run"}, "--verify-run needs a value"},
        {{"--headless", "--autopilot", "--check-levels", "--record-run", "r.json"},
         "--check-levels records no runs and races no ghosts"},
    };
    for (auto& [args, message] : cases) {
        std::string joined;
        for (auto& a : args) joined += a + " ";
        // Only UsageError is caught, so an exception of another type fails the test too. A list
        // that is wrongly accepted is recorded without leaving the loop, and the rows after it
        // still run.
        try {
            ParseOptions(args);
            ADD_FAILURE() << "accepted: " << joined;
        } catch (const app::UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos)
                << joined << "-> " << e.what();
        }
    }
}

}  // namespace

namespace {

TEST(AppOptions, ARaceCountLiftsTheHeadlessFrameLimit) {
    // One Options is changed step by step, so the order of the checks matters. With nothing set
    // the default holds; 5 races give 5 * 180 * 60 = 54000 frames; then 100 frames win although
    // races is still 5. As 100 is far below 54000, the result cannot be the larger of the two.
    Options o;
    o.headless = true;
    EXPECT_EQ(app::HeadlessFrameLimit(o), app::kDefaultHeadlessFrames);
    o.races = 5;
    EXPECT_EQ(app::HeadlessFrameLimit(o), 5 * 180 * 60);
    o.frames = 100;  // a frame count given wins
    EXPECT_EQ(app::HeadlessFrameLimit(o), 100);
}

TEST(AppOptions, HeadlessRunsKeepProgressInMemoryUnlessGivenAFile) {
    Options headless;
    // The same headless Options is asked twice: first with no save file, then with one. A path
    // that was given is returned unchanged and takes precedence over the in-memory default.
    headless.headless = true;
    EXPECT_EQ(app::SavePath(headless), ":memory:");
    headless.save = "/tmp/run/progress.db";
    EXPECT_EQ(app::SavePath(headless), "/tmp/run/progress.db");
}

// No data folder can be made (its place is taken by a file): the save falls
// back to the current folder, and the log says so, with the path.
TEST(AppOptions, AnUncreatableDataFolderSaysWhereProgressGoes) {
    // The process id keeps test processes that run at the same time from using each other's file.
    const std::string blocker = "/tmp/vaultline_no_data_folder_" + std::to_string(getpid());
    // The stream is a temporary, so the file is written and closed by the end of this statement. A
    // regular file cannot have anything below it, so making a folder under it fails even for root,
    // whom a mere lack of permission would not stop.
    std::ofstream(blocker) << "a file where a folder should be";
    const char* before = std::getenv("XDG_DATA_HOME");
    // The text is copied before setenv, because the pointer from getenv may no longer be valid
    // once the variable changes. From here on the pointer serves only to tell whether the variable
    // was set at all.
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", (blocker + "/data").c_str(), 1);
    engine::Log log;
    log.echo = false;
    // A default Options is not headless, so SavePath goes looking for a data folder and does not
    // choose memory.
    Options windowed;
    const std::string path = app::SavePath(windowed, &log);
    // The environment belongs to the whole process, so it is restored before the checks: the
    // ASSERT below could return early and leave later tests with the blocked folder. A variable
    // that was unset is removed again, since set but empty is a different state.
    if (before)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::remove(blocker.c_str());
    EXPECT_EQ(path, "./progress.db");
    ASSERT_EQ(log.lines().size(), 1u);
    // The returned path is relative, but the log has to contain the absolute current folder, which
    // tells a user where the file really is.
    EXPECT_NE(log.lines()[0].text.find(std::filesystem::current_path().string()), std::string::npos)
        << log.lines()[0].text;
}

}  // namespace
