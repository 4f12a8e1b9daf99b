// Scenes that lack what a component cannot work without are refused at load,
// before anything wakes, with one error naming the file, the JSON path and
// what is missing; the game exits 1 instead of crashing on its first frame.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"

namespace {

// One broken scene and the error it must cause. The path has to match exactly, while the text need
// only occur somewhere in the reason.
struct Fault {
    const char* file;  // in tests/fixtures/faults
    const char* jsonPath;
    const char* says;
};

// A path that ends in a property blames that field, unset, too short or naming an unsuitable node.
// One that stops at a component means that something around it is lacking, such as another
// component on its node.
const Fault kFaults[] = {
    {"end_flag_without_player", "/nodes/1/components/0", "EndFlag: needs a PlayerScript"},
    {"end_flag_runner_without_meter", "/nodes/1/components/0/playerParent",
     "whose child 'Runner' has no DistanceMeter"},
    {"light_without_light", "/nodes/0/components/0",
     "LightSettings: needs a Light on its node 'Sun'"},
    {"moving_texture_without_renderer", "/nodes/0/components/0",
     "MovingTexture: needs a MeshRenderer on its node 'River'"},
    {"camera_without_target", "/nodes/0/components/0/player",
     "CameraControls: \"player\" is not set"},
    {"hud_without_pause_animator", "/nodes/5/components/1/pauseMenu",
     "\"pauseMenu\" names node 'Pause', which has no Animator"},
    {"runner_without_ray_origin", "/nodes/0/components/0/raycastPositionBottom",
     "PlayerScript: \"raycastPositionBottom\" is not set"},
    {"runner_without_meter", "/nodes/0/components/2", "needs a DistanceMeter on its node 'Runner'"},
    {"game_manager_without_runners", "/nodes/0/components/0/allPlayersTransform",
     "\"allPlayersTransform\" is not set"},
    {"game_manager_without_models", "/nodes/1/components/0/availableModels",
     "\"availableModels\" holds 0 entries, at least 1 needed"},
    {"sound_manager_short", "/nodes/0/components/1/audioSource",
     "\"audioSource\" holds 2 entries, at least 5 needed"},
    {"rival_without_names", "/nodes/0/components/0/playerNames", "a rival draws its name"},
    {"tutorial_without_text", "/nodes/1/components/0/text", "\"text\" is not set"},
    {"debug_without_label", "/nodes/0/components/0", "DebugScript: needs a Text on its node"},
    {"menu_without_spawn_location", "/nodes/0/components/0/spawnLocation",
     "MainMenu: \"spawnLocation\" is not set"},
    {"model_without_body", "/nodes/0/components/1",
     "ChangeAnimator: needs a child \"body\" with a MeshRenderer"},
};

// The folder is a string literal defined by the build, so the tests do not depend on the working
// directory.
std::string FixturePath(const Fault& f) {
    return std::string(VAULTLINE_FIXTURES) + "/faults/" + f.file + ".json";
}

// Both tests below run once for each row of the table.
struct SceneRequirements : ::testing::TestWithParam<Fault> {};

TEST_P(SceneRequirements, AreCheckedBeforeAnythingWakes) {
    const Fault& f = GetParam();
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    // Stays active through the failed load, which shows that a refused scene does not replace the
    // current one.
    engine::Scene& before = engine.NewScene("Before");
    try {
        engine.LoadSceneFile(FixturePath(f));
        // Reached only if the load did not throw; it fails the test and leaves it at once.
        FAIL() << f.file << " loaded";
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(e.file, FixturePath(f));
        EXPECT_EQ(e.jsonPath, f.jsonPath);
        EXPECT_NE(e.reason.find(f.says), std::string::npos) << e.what();
    }
    EXPECT_EQ(engine.activeScene(), &before);
    // The engine must still be able to run a frame after the refusal.
    engine.Tick(1.0f / 60);
}

TEST_P(SceneRequirements, EndTheGameWithExitOne) {
    const Fault& f = GetParam();
    // The pipe carries standard output only, so the error stream is joined to it to catch the
    // message.
    const std::string command = std::string(VAULTLINE_BINARY) + " --headless --frames 5 --scene " +
                                FixturePath(f) + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // Gives a wait status, not the exit code, so it has to be taken apart below.
    const int status = pclose(p);
    // The exit code has a meaning only if the process ended by itself, so this comes first; the
    // collected output is shown on failure.
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    EXPECT_NE(out.find(f.jsonPath), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Faults, SceneRequirements, ::testing::ValuesIn(kFaults),
                         [](const auto& row) {
                             std::string n = row.param.file;
                             // GoogleTest does not want underscores in parameter names, so
                             // end_flag_without_player becomes endflagwithoutplayer. The names
                             // must still differ from each other after that.
                             std::erase(n, '_');
                             return n;
                         });

}  // namespace
