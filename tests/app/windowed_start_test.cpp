// The windowed game's start, as the built program shows it: a first scene
// that cannot load fails the run as it fails a headless one, with the same
// line and exit code, and no frame is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/render/xvfb_display.h"

namespace {

TEST(AppWindowedStart, AFirstSceneThatCannotLoadFailsAsHeadless) {
    engine::render::testing::XvfbDisplay display;
    std::string error;
    ASSERT_TRUE(display.Start(error)) << "Xvfb cannot start: " << error;
    const std::string bad = VAULTLINE_FIXTURES "/scenes/bad/";
    const std::vector<std::string> scenes = {
        "no_such_scene.json",
        bad + "bad_json.json",
        bad + "unknown_type.json",
        bad + "missing_prefab.json",
    };
    for (const std::string& scene : scenes) {
        std::string headless, windowed;
        // RunGame's display is ignored by a headless run.
        ASSERT_EQ(engine::render::testing::RunGame(
                      display.display(), "--headless --frames 1 --scene " + scene, headless),
                  1)
            << headless;
        const size_t at = headless.find("vaultline: ");
        ASSERT_NE(at, std::string::npos) << headless;
        const std::string line = headless.substr(at, headless.find('\n', at) - at + 1);
        EXPECT_EQ(engine::render::testing::RunGame(display.display(),
                                                   "--frames 1 --stats --scene " + scene, windowed),
                  1)
            << scene << "\n"
            << windowed;
        EXPECT_NE(windowed.find(line), std::string::npos) << scene << "\n" << windowed;
        EXPECT_EQ(windowed.find("first frame presented"), std::string::npos) << windowed;
    }
}

}  // namespace
