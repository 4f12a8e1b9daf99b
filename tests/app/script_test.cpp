/*
 * Follows a script from its text to its effect on a running engine. ParseScript turns lines of
 * JSON into actions, CheckScript compares the calls among them with the engine's registry before
 * any frame runs, and ScriptPlayer carries them out in BeforeFrame, which is called with the
 * frame's number ahead of that frame's Tick. A failure at any of these stages is a ScriptError
 * that starts with the script's name and line. The tests that play a script share a fixture with a
 * quiet engine, a new scene and a registered Counter.
 */
#include "app/script.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "app/script_player.h"
#include "engine/app/engine.h"

using app::ParseScript;
using app::ScriptAction;
using app::ScriptError;
using Kind = ScriptAction::Kind;

namespace {

// Makes calls from a script visible as a number. One operation takes no argument and the other an
// int, so both a missing and a surplus "value" can be provoked.
struct Counter : engine::Component {
    int calls = 0;
    void Bump() { ++calls; }
    void Add(int n) { calls += n; }
};

TEST(AppScript, GoodLines) {
    // Six lines give four actions: the empty line and the one of spaces are skipped, a carriage
    // return before the newline is tolerated, and the last line needs no newline. The actions keep
    // their own line numbers, 1, 3, 4 and 6.
    auto s = ParseScript(
        "{\"time\": 0.5, \"call\": \"GameManager.StartGame\"}\n"
        "\n"
        "{\"time\": 1.0, \"stick\": -1}\r\n"
        "{\"time\": 1, \"axis\": \"Horizontal\", \"value\": 0.25}\n"
        "   \n"
        "{\"frame\": 90, \"key\": \"Escape\"}",
        "run.jsonl");
    ASSERT_EQ(s.actions.size(), 4u);
    auto& call = s.actions[0];
    EXPECT_EQ(call.kind, Kind::Call);
    EXPECT_EQ(call.type, "GameManager");
    EXPECT_EQ(call.operation, "StartGame");
    EXPECT_EQ(call.time, 0.5);
    // An action carries either a frame or a time. The one not given stays unset, because 0 is
    // itself a valid moment for both.
    EXPECT_FALSE(call.frame);
    EXPECT_EQ(s.actions[1].kind, Kind::Stick);
    EXPECT_EQ(s.actions[1].value, -1.0f);
    EXPECT_EQ(s.actions[1].line, 3) << "lines count blank ones too";
    EXPECT_EQ(s.actions[2].kind, Kind::Axis);
    EXPECT_EQ(s.actions[2].axis, "Horizontal");
    EXPECT_EQ(s.actions[2].value, 0.25f);
    EXPECT_EQ(s.actions[3].kind, Kind::Key);
    EXPECT_EQ(s.actions[3].key, engine::Key::Escape);
    EXPECT_EQ(s.actions[3].frame, 90);
    EXPECT_EQ(s.actions[3].line, 6);
}

TEST(AppScript, MalformedLinesNameTheFileAndLine) {
    // Each row is one bad line and a fragment of its error. The row with "kye" also has a valid
    // call, so it can fail only for the unknown field, not for lack of an action. 4294967296 is
    // 2^32, which would turn into 0 if it were cut to 32 bits, so it must be refused and not
    // narrowed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"time\": 0.5, \"call\": \"GameManager.StartGame\"", "not JSON"},
        {"[1, 2]", "one JSON object"},
        {"{\"call\": \"GameManager.StartGame\"}", "exactly one of \"frame\" and \"time\""},
        {"{\"frame\": 1, \"time\": 1, \"key\": \"Escape\"}",
         "exactly one of \"frame\" and \"time\""},
        {"{\"frame\": 1.5, \"key\": \"Escape\"}", "\"frame\" must be a whole number"},
        {"{\"frame\": -1, \"key\": \"Escape\"}", "\"frame\" must be a whole number"},
        {"{\"time\": \"soon\", \"key\": \"Escape\"}", "\"time\" must be a number"},
        {"{\"time\": 1}", "exactly one of \"call\""},
        {"{\"time\": 1, \"stick\": 1, \"key\": \"Escape\"}", "exactly one of \"call\""},
        {"{\"time\": 1, \"call\": \"StartGame\"}", "\"Type.Operation\""},
        {"{\"time\": 1, \"call\": 3}", "\"Type.Operation\""},
        {"{\"time\": 1, \"stick\": 2}", "\"stick\" must lie in [-1, 1]"},
        {"{\"time\": 1, \"stick\": \"left\"}", "\"stick\" must be a number"},
        {"{\"time\": 1, \"axis\": \"Horizontal\"}", "needs a \"value\""},
        {"{\"time\": 1, \"axis\": \"Vertical\", \"value\": 1}", "unknown axis \"Vertical\""},
        {"{\"frame\": 1, \"key\": \"Esc\"}", "unknown key \"Esc\""},
        {"{\"frame\": 1, \"key\": \"Escape\", \"value\": 1}", "unknown field \"value\""},
        {"{\"frame\": 1, \"kye\": \"Escape\", \"call\": \"A.B\"}", "unknown field \"kye\""},
        {"{\"time\": 1, \"call\": \"A.B\", \"value\": 1.5}", "32-bit whole number"},
        {"{\"time\": 1, \"call\": \"A.B\", \"value\": 4294967296}", "32-bit whole number"},
    };
    for (auto& [line, message] : cases) {
        // Two good lines first, so the error must name line 3.
        std::string text = "{\"frame\": 0, \"key\": \"Enter\"}\n\n" + line + "\n";
        try {
            ParseScript(text, "bad.jsonl");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const ScriptError& e) {
            std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start, so this checks
            // a prefix. A plain find would also accept the file name in the middle of the message.
            EXPECT_EQ(what.rfind("bad.jsonl:3: ", 0), 0u) << what;
            EXPECT_NE(what.find(message), std::string::npos) << line << " -> " << what;
        }
    }
}

TEST(AppScript, UnknownTypesAndOperationsAreFoundBeforeTheRun) {
    engine::Engine engine;
    // The operations are registered as member pointers, whose signatures differ in whether they
    // take an int. The last two bad cases below rest on that difference.
    engine.registry.Register<Counter>("Counter")
        .op("Bump", &Counter::Bump)
        .op("Add", &Counter::Add);
    auto good = ParseScript(
        "{\"time\": 0, \"call\": \"Counter.Bump\"}\n{\"time\": 0, \"call\": \"Counter.Add\", "
        "\"value\": -5}",
        "s");
    // A script that passes comes first, so a failure further down is due to the line under test
    // and not to the registration.
    EXPECT_NO_THROW(app::CheckScript(good, engine.registry));
    // The "value" of a call lands in argument as a whole number, while that of an axis or stick is
    // a float in value.
    EXPECT_EQ(good.actions[1].argument, -5);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"time\": 0, \"call\": \"Nobody.Bump\"}", "s:2: unknown type \"Nobody\""},
        {"{\"time\": 0, \"call\": \"Counter.Bmp\"}", "s:2: Counter has no operation \"Bmp\""},
        {"{\"time\": 0, \"call\": \"Counter.Add\"}",
         "s:2: Counter.Add needs a \"value\" (a whole number)"},
        {"{\"time\": 0, \"call\": \"Counter.Bump\", \"value\": 3}",
         "s:2: Counter.Bump takes no \"value\""},
    };
    for (auto& [line, message] : cases) {
        auto s = ParseScript("{\"frame\": 0, \"key\": \"Enter\"}\n" + line, "s");
        try {
            app::CheckScript(s, engine.registry);
            ADD_FAILURE() << line;
        } catch (const ScriptError& e) {
            EXPECT_STREQ(e.what(), message.c_str());
        }
    }
}

class AppScriptPlayer : public ::testing::Test {
  protected:
    // The engine is declared further down but is already built when this body runs. The scene
    // starts with no Counter in it; a test that wants one adds it, and one test relies on its
    // absence.
    AppScriptPlayer() {
        engine.log.echo = false;
        engine.registry.Register<Counter>("Counter").op("Bump", &Counter::Bump);
        engine.NewScene();
    }
    // Runs frames 0..count-1, calling `probe` between the script and the Tick.
    template <class F>
    void Run(app::ScriptPlayer& player, int count, F probe) {
        for (int f = 0; f < count; ++f) {
            player.BeforeFrame(f);
            probe();
            engine.Tick(1.0f / 60);
        }
    }
    engine::Engine engine;
};

TEST_F(AppScriptPlayer, ActsOnceWhenItsFrameOrTimeIsReached) {
    auto* first = engine.activeScene()->CreateNode("A")->AddComponent<Counter>();
    auto* second = engine.activeScene()->CreateNode("B")->AddComponent<Counter>();
    app::ScriptPlayer player(ParseScript("{\"time\": 0.5, \"call\": \"Counter.Bump\"}\n"
                                         "{\"frame\": 3, \"call\": \"Counter.Bump\"}\n"
                                         "{\"frame\": 0, \"call\": \"Counter.Bump\"}",
                                         "s"),
                             engine);
    // Entry f is the count after the script has acted for frame f and before that frame's Tick.
    // The lines are out of order in the file, yet each acts at its own moment: the frame 0 call is
    // held until frame 1, frame 3 brings the second, and 0.5 * 60 = 30 the third.
    std::vector<int> callsBeforeTick;
    Run(player, 40, [&] { callsBeforeTick.push_back(first->calls); });
    EXPECT_EQ(callsBeforeTick[0], 0) << "frame 0 acts once the scene has started";
    EXPECT_EQ(callsBeforeTick[1], 1);
    EXPECT_EQ(callsBeforeTick[2], 1);
    EXPECT_EQ(callsBeforeTick[3], 2);
    EXPECT_EQ(callsBeforeTick[29], 2);
    EXPECT_EQ(callsBeforeTick[30], 3) << "0.5 s at 60 frames a second is reached before frame 30";
    EXPECT_EQ(first->calls, 3);
    EXPECT_EQ(second->calls, 0) << "only the first object of the type";
    EXPECT_TRUE(player.finished());
}

struct Started : engine::Component {
    bool started = false;
    void Start() override { started = true; }
    void Note() {
        EXPECT_TRUE(started) << "called before Start";
        calls.push_back(started);
    }
    // Static, so the test reads the calls without holding on to the component. It outlives the
    // engine of any one test, so a test has to clear it before use.
    static inline std::vector<bool> calls;
};

// A call at frame 0 or time 0 reached components whose Start had not run
// (the race manager's runner was still unset: a crash). Lines keep their
// file order when one of them waits for the start.
TEST_F(AppScriptPlayer, CallsAtTheVeryStartWaitForTheSceneToStart) {
    Started::calls.clear();
    engine.registry.Register<Started>("Started").op("Note", &Started::Note);
    engine.activeScene()->CreateNode("S")->AddComponent<Started>();
    app::ScriptPlayer player(ParseScript("{\"frame\": 0, \"call\": \"Started.Note\"}\n"
                                         "{\"time\": 0, \"key\": \"Escape\"}\n"
                                         "{\"time\": 0, \"call\": \"Started.Note\"}",
                                         "s"),
                             engine);
    std::vector<bool> escape;
    // Three frames are watched. The key touches no component and could have gone down in frame 0,
    // so the false expected there shows that it waits behind the call written before it. All three
    // lines then act in frame 1, and by frame 2 the key no longer counts as pressed.
    Run(player, 3, [&] { escape.push_back(engine.input.GetKeyDown(engine::Key::Escape)); });
    EXPECT_EQ(Started::calls, (std::vector<bool>{true, true}));
    EXPECT_EQ(escape, (std::vector<bool>{false, true, false})) << "in file order, after the call";
    EXPECT_TRUE(player.finished());
}

TEST(AppScript, AFolderOrAnUnreadableFileIsNoScript) {
    // The two paths fail differently: one is a folder, while /proc/self/mem can be opened but
    // gives an error when read from its start. Checking only that the open succeeded would take
    // the second for an empty script.
    for (const std::string& path : {::testing::TempDir(), std::string("/proc/self/mem")}) {
        EXPECT_THROW(app::LoadScript(path), ScriptError) << path;
        const std::string command = std::string(VAULTLINE_BINARY) +
                                    " --headless --frames 1 --script " + path + " >/dev/null 2>&1";
        // The built program has to report the same failure as exit code 2. std::system returns a
        // wait status and not the exit code, so WIFEXITED is asked first; WEXITSTATUS means
        // nothing for a process killed by a signal.
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << command;
    }
}

TEST_F(AppScriptPlayer, KeysGoDownForOneFrameAxisAndStickHold) {
    app::ScriptPlayer player(
        ParseScript("{\"frame\": 2, \"key\": \"Escape\"}\n"
                    "{\"frame\": 1, \"axis\": \"Horizontal\", \"value\": -0.5}\n"
                    "{\"frame\": 4, \"stick\": 0.75}",
                    "s"),
        engine);
    std::vector<bool> down;
    std::vector<float> axis;
    // Input is read after the script has acted and before the Tick, so entry f is what the game
    // would see in frame f.
    for (int f = 0; f < 6; ++f) {
        player.BeforeFrame(f);
        down.push_back(engine.input.GetKeyDown(engine::Key::Escape));
        axis.push_back(engine.input.GetAxis("Horizontal"));
        engine.Tick(1.0f / 60);
    }
    EXPECT_EQ(down, (std::vector<bool>{false, false, true, false, false, false}));
    EXPECT_FALSE(engine.input.GetKey(engine::Key::Escape)) << "the key is let go again";
    // The axis keeps -0.5 from frame 1 on with no further line. The stick line at frame 4 does not
    // disturb it, because the stick has fields of its own in the input, checked below.
    EXPECT_EQ(axis, (std::vector<float>{0, -0.5f, -0.5f, -0.5f, -0.5f, -0.5f}));
    EXPECT_TRUE(engine.input.stickScripted);
    EXPECT_EQ(engine.input.scriptedStick, 0.75f);
}

TEST_F(AppScriptPlayer, ACallWithNoObjectInTheSceneFailsWhenItActs) {
    app::ScriptPlayer player(ParseScript("\n{\"frame\": 2, \"call\": \"Counter.Bump\"}", "s.jsonl"),
                             engine);
    player.BeforeFrame(0);
    engine.Tick(1.0f / 60);
    player.BeforeFrame(1);
    engine.Tick(1.0f / 60);
    try {
        player.BeforeFrame(2);
        ADD_FAILURE() << "acted on nothing";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "s.jsonl:2: no Counter in the scene to call Bump on");
    }
}

}  // namespace
