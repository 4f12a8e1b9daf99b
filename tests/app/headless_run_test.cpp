/*
 * Tests headless runs at two depths. SeededRun builds a tiny scene in code, plays it inside the
 * test process and returns its trace as text, which the tests compare or parse line by line.
 * RunBinary starts the built program through the shell and collects its exit code and both output
 * streams. Temporary files carry the running test's name and are removed after use.
 */
#include "app/headless_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/options.h"
#include "app/script.h"
#include "app/script_player.h"
#include "app/trace.h"
#include "engine/app/app_services.h"
#include "engine/app/engine.h"

namespace fs = std::filesystem;

namespace {

// Wanders by random steps each physics step; a bound call makes it quit the game.
struct Drifter : engine::Component {
    float speed = 1;
    int kicks = 0;
    void FixedUpdate() override {
        // Only x is random, and so depends on the seed. The steady 0.1 along z makes the distance
        // a count of physics steps, which the trace test relies on.
        node().Translate({engine().random.Range(-1.0f, 1.0f) * speed, 0, 0.1f});
    }
    void Kick() { ++kicks; }
    void Quit() { engine().app().Quit(); }
};

// Registered, but no object of it is in the scene.
struct Missing : engine::Component {};

// A file that cannot be opened reads as empty text, so two failed reads would compare equal; a
// test that compares traces should also check that they hold something.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Works only while a test is running, since it asks the test framework for the current test's
// name. Two files of one test need different names.
fs::path TempFile(const std::string& name) {
    return fs::temp_directory_path() /
           ("vaultline_app_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            name);
}

// One seeded run of a small scene built in code; returns the trace text.
std::string SeededRun(uint64_t seed, const std::string& scriptText, long long frames,
                      app::HeadlessResult* result = nullptr) {
    engine::Engine engine;
    engine.log.echo = false;
    // The types must be registered before the trace and the script are made: a trace refuses
    // unknown names in its constructor, and the script's calls go by these names.
    engine.registry.Register<Drifter>("Drifter")
        .field("speed", &Drifter::speed)
        .field("kicks", &Drifter::kicks)
        .op("Kick", &Drifter::Kick)
        .op("Quit", &Drifter::Quit);
    engine.registry.Register<Missing>("Missing");
    engine.random.Seed(seed);
    auto& scene = engine.NewScene();
    scene.CreateNode("Runner")->AddComponent<Drifter>()->speed = 0.5f;

    app::Options o;
    o.headless = true;
    o.frames = frames;
    // Runs with the same seed in one test share this name, which works because the file is removed
    // before the function returns.
    auto file = TempFile(std::to_string(seed) + ".jsonl");
    // Held in an optional so that it can be destroyed before the file is read back; text still in
    // its buffer would otherwise be missing from the result.
    std::optional<app::Trace> trace;
    trace.emplace(
        engine, std::vector<std::string>{"Drifter.position", "Drifter.kicks", "Missing.position"});
    trace->Open(file.string());
    app::ScriptPlayer script(app::ParseScript(scriptText, "s"), engine);
    auto r = app::RunHeadless(engine, o, &script, &*trace, nullptr);
    if (result) *result = r;
    trace.reset();  // closes the file
    std::string text = ReadFile(file);
    fs::remove(file);
    return text;
}

// Equal traces alone would also come from a run that ignored its seed, so a third run with another
// seed must differ.
TEST(AppHeadlessRun, EqualSeedsGiveEqualTraces) {
    const std::string script = "{\"time\": 0.25, \"call\": \"Drifter.Kick\"}";
    std::string a = SeededRun(42, script, 120);
    std::string b = SeededRun(42, script, 120);
    std::string c = SeededRun(43, script, 120);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c) << "the seed reaches the draws";
}

// Sixty frames make one second, and 0.02 s steps divide it into 50 lines. The kick at frame 30
// falls halfway, so the first line shows 0 kicks and the last one 1.
TEST(AppHeadlessRun, TraceHasOneLinePerPhysicsStep) {
    app::HeadlessResult r;
    std::string text = SeededRun(7, "{\"frame\": 30, \"call\": \"Drifter.Kick\"}", 60, &r);
    EXPECT_EQ(r.frames, 60);
    EXPECT_NEAR(r.simulatedSeconds, 1.0, 1e-4);
    std::vector<nlohmann::json> lines;
    size_t start = 0;
    while (start < text.size()) {
        // Cuts the text at its newlines and parses each piece by itself, since the trace is one
        // JSON object per line and not a single document.
        size_t end = text.find('\n', start);
        lines.push_back(nlohmann::json::parse(text.substr(start, end - start)));
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 50u) << "1 s of 0.02 s steps";
    EXPECT_EQ(lines[0]["step"], 1);
    EXPECT_NEAR(lines[0]["time"].get<double>(), 0.02, 1e-6);
    EXPECT_NEAR(lines[49]["time"].get<double>(), 1.0, 1e-6);
    ASSERT_TRUE(lines[0]["Drifter.position"].is_array());
    // Fifty steps of 0.1 give 5.0. The tolerance allows for the rounding that builds up in
    // single-precision sums.
    EXPECT_NEAR(lines[49]["Drifter.position"][2].get<double>(), 5.0, 1e-3)
        << "0.1 per step along z";
    EXPECT_TRUE(lines[0]["Missing.position"].is_null()) << "a missing object gives null";
    EXPECT_EQ(lines[0]["Drifter.kicks"], 0);
    EXPECT_EQ(lines[49]["Drifter.kicks"], 1);
}

// Frames count from 0, so a quit at frame 10 ends the run after 11 frames. The limit of 3600 is
// far enough away that it cannot be what stopped it.
TEST(AppHeadlessRun, StopsAtQuit) {
    app::HeadlessResult r;
    SeededRun(1, "{\"frame\": 10, \"call\": \"Drifter.Quit\"}", 3600, &r);
    EXPECT_EQ(r.frames, 11) << "the frame that quits still runs";
}

// An unknown type and an unknown field of a known type are both refused when the trace is built,
// before any frame runs. The position is accepted although Drifter does not register it as a
// field.
TEST(AppHeadlessRun, TraceFieldsAreCheckedUpFront) {
    engine::Engine engine;
    engine.registry.Register<Drifter>("Drifter").field("speed", &Drifter::speed);
    EXPECT_THROW(app::Trace(engine, {"Nobody.speed"}), app::UsageError);
    EXPECT_THROW(app::Trace(engine, {"Drifter.sped"}), app::UsageError);
    EXPECT_NO_THROW(app::Trace(engine, {"Drifter.speed", "Drifter.position"}));
}

// The built program, for what only the whole process shows: exit codes and
// where its lines go.
struct ProcessResult {
    // The program's exit code, or -1 if it did not exit normally, for instance when a signal ended
    // it.
    int code;
    std::string out, err;
};

// `environment` goes before the program (e.g. "env -u DISPLAY").
ProcessResult RunBinary(const std::string& args, const std::string& environment = "") {
    // The command goes through the shell, so the arguments are split and expanded there; a path
    // with spaces would need its own quotes.
    auto out = TempFile("out"), err = TempFile("err");
    std::string command = environment + " " + std::string(VAULTLINE_BINARY) + " " + args + " >" +
                          out.string() + " 2>" + err.string();
    // system returns a wait status and not the exit code itself, so it has to be decoded first.
    int status = std::system(command.c_str());
    ProcessResult r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
    fs::remove(out);
    fs::remove(err);
    return r;
}

// The table fixes the meaning of the codes: 0 for help and version, 2 for a command line, script
// or trace field that is refused, and 1 for a scene that cannot be loaded.
TEST(AppBinary, ExitCodes) {
    auto script = TempFile("bad.jsonl");
    // The first line is valid and the second is at fault, so the expected ":2:" proves that the
    // message counts lines from 1.
    std::ofstream(script)
        << "{\"frame\": 0, \"key\": \"Escape\"}\n{\"frame\": 1, \"call\": \"NoSuchType.Go\"}\n";
    auto malformed = TempFile("malformed.jsonl");
    std::ofstream(malformed) << "{\"frame\": 0, \"key\": \"Escape\"}\n{\"frame\": 1,\n";
    // Inputs larger than any real one (sparse: they take no room on the disk).
    auto hugeScene = TempFile("huge.json"), hugeScript = TempFile("huge.jsonl");
    std::ofstream(hugeScene) << "{";
    std::ofstream(hugeScript) << "{";
    // Each file is 1 MB over its limit: 65 against 64 for a scene, 17 against 16 for a script.
    // Resizing comes after the write, whose stream has closed at the end of its own statement.
    fs::resize_file(hugeScene, size_t{65} << 20);
    fs::resize_file(hugeScript, size_t{17} << 20);
    // The text need only appear somewhere in the named stream, so the wording around it may change
    // without breaking a case.
    struct Case {
        std::string args;
        int code;
        std::string stream, text;
    };
    const std::vector<Case> cases = {
        {"--help", 0, "out", "--trace-fields LIST"},
        {"--version", 0, "out", "vaultline " VAULTLINE_VERSION "\n"},
        {"--frobnicate", 2, "err", "unknown option \"--frobnicate\""},
        {"--headless --fps", 2, "err", "--fps needs a value"},
        {"--headless --script " + script.string(), 2, "err",
         script.string() + ":2: unknown type \"NoSuchType\""},
        {"--headless --script " + malformed.string(), 2, "err",
         malformed.string() + ":2: not JSON"},
        {"--headless --script /nonexistent/s.jsonl", 2, "err", "cannot read the script"},
        {"--headless --trace /tmp/t.jsonl --trace-fields NoSuchType.x", 2, "err",
         "unknown type \"NoSuchType\""},
        {"--headless --scene no_such_scene.json", 1, "err", "no_such_scene.json"},
        // Read until memory runs out, before: now refused at once, saying why.
        {"--headless --script /dev/zero", 2, "err", "it is not a regular file"},
        {"--headless --scene /dev/zero", 1, "err", "it is not a regular file"},
        {"--headless --script " + hugeScript.string(), 2, "err", "larger than the 16 MB"},
        {"--headless --scene " + hugeScene.string(), 1, "err", "larger than the 64 MB"},
    };
    for (auto& c : cases) {
        auto r = RunBinary(c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.err;
        EXPECT_NE((c.stream == "out" ? r.out : r.err).find(c.text), std::string::npos)
            << c.args << "\n"
            << r.err;
    }
    for (const fs::path& f : {script, malformed, hugeScene, hugeScript}) fs::remove(f);
}

// Removing the variables with env makes the result independent of the machine that runs the test,
// which may well have a display.
TEST(AppBinary, WithoutADisplayAWindowedRunSaysSoInOneLineAndExits) {
    auto r = RunBinary("--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 1);
    // Counts newlines, so a second line of output, from a library for example, fails the test too.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("DISPLAY"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    // A display that is named but cannot be opened is no display either.
    auto dead = RunBinary("--frames 1", "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9871");
    EXPECT_EQ(dead.code, 1);
    EXPECT_NE(dead.err.find(":9871"), std::string::npos) << dead.err;
    EXPECT_NE(dead.err.find("--headless"), std::string::npos) << dead.err;
    // Headless runs need no display.
    EXPECT_EQ(RunBinary("--headless --frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY").code, 0);
}

TEST(AppBinary, SeededHeadlessRunsOfAFixtureSceneRepeat) {
    // Two separate files, because both traces are still needed for the comparison after the second
    // run.
    auto traceA = TempFile("a.jsonl"), traceB = TempFile("b.jsonl");
    std::string args = std::string("--headless --scene ") + VAULTLINE_FIXTURES +
                       "/scenes/headless_small.json --seed 11 --frames 120 --trace ";
    auto a = RunBinary(args + traceA.string());
    auto b = RunBinary(args + traceB.string());
    EXPECT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(b.code, 0) << b.err;
    // 120 frames at 60 a second are 2.00 s. The wall-clock figures that follow vary from run to
    // run, so only the fixed words around them are looked for.
    EXPECT_NE(a.out.find("simulated 2.00 s in "), std::string::npos) << a.out;
    EXPECT_NE(a.out.find(" x real time)"), std::string::npos) << a.out;
    std::string ta = ReadFile(traceA);
    // 2 s divided by 0.02 s gives 100 steps, with one line for each.
    EXPECT_EQ(std::count(ta.begin(), ta.end(), '\n'), 100) << "2 s of physics steps";
    EXPECT_EQ(ta, ReadFile(traceB));
    fs::remove(traceA);
    fs::remove(traceB);
}

TEST(AppBinary, HeadlessInformationLinesGoToStdout) {
    engine::Log log;
    // Moves the information lines to stdout; the error stays on stderr and gains its "error: "
    // prefix.
    log.infoToStdout = true;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    log.Info("race finished: place 1");
    log.Error("something broke");
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "race finished: place 1\n");
    EXPECT_EQ(err, "error: something broke\n");
}

// The coin flight's trace lines are debug lines: only --log-level debug shows them.
TEST(AppBinary, TheDebugLevelShowsTheCoinFlightsLines) {
    // No frame limit is given, so the autopilot has to bring the race to its end; the "results: "
    // line checked below shows that it did.
    const std::string race = std::string("--headless --autopilot --scene ") + VAULTLINE_ASSETS +
                             "/scenes/proving_ground.json --seed 3";
    // The empty entry runs with the default level, which must hide the debug lines just as info
    // does.
    for (const char* level : {"", " --log-level info", " --log-level debug"}) {
        auto r = RunBinary(race + level);
        ASSERT_EQ(r.code, 0) << level << r.err;
        ASSERT_NE(r.out.find("results: "), std::string::npos) << level << r.out;
        const bool debug = std::string(level).find("debug") != std::string::npos;
        // Comparing with the flag tests both directions: the line must be there at the debug level
        // and absent at the other two.
        EXPECT_EQ(r.err.find("debug: playing\n") != std::string::npos, debug) << level;
        EXPECT_EQ(r.err.find("debug: Finished\n") != std::string::npos, debug) << level;
    }
}

}  // namespace
