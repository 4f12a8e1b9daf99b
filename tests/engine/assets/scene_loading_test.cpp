/*
 * Loads scenes by index, at once or in the background, and checks which scene is active afterwards
 * and in what order the old and new singletons die and wake. A background load returns a handle
 * whose isDone turns true during a later Tick, so the tests tick in bounded loops and sleep a
 * millisecond between frames to let a worker get on. Indices past the build list go to a function
 * the game supplies. A load that fails leaves the active scene in place.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/engine/assets/loader_fixture.h"

namespace loader_test {
namespace {

struct BuildListFixture : LoaderFixture {
    void SetUp() override {
        LoaderFixture::SetUp();
        // The list has three entries: the menu at 0, the race at 1 and, at 2, a file with an
        // unknown component type.
        engine.buildList = loader().LoadBuildList("build.json");
    }
};
// The bool is the headless switch for the TEST_P below. The TEST_F tests on this fixture run once
// and must not call GetParam.
struct SceneLoaderBuildIndex : BuildListFixture, ::testing::WithParamInterface<bool> {};

TEST_F(SceneLoaderBuildIndex, LoadsAtOnceAndReportsTheActiveIndex) {
    ASSERT_EQ(engine.buildList.size(), 3u);
    EXPECT_EQ(engine.buildList[0], "scenes/stub_menu.json");
    // Index 1 goes first, so an active index that merely sat at 0 could not pass.
    engine.LoadScene(1);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(engine.activeScene()->path, "scenes/stub_race.json");
    EXPECT_FALSE(engine.activeScene()->building());
    engine.LoadScene(0);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_NE(engine.activeScene()->Find("Menu"), nullptr);
    EXPECT_EQ(Single::events,
              (std::vector<std::string>{"awake race", "destroy race", "awake menu"}));
    // The list ends at 2 and no scene source is set, so 3 has nowhere to come from.
    EXPECT_THROW(engine.LoadScene(3), SceneError);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
}

struct LoadMode {
    bool headless;
    TaskMode tasks;
};

struct SceneLoaderBackground : BuildListFixture, ::testing::WithParamInterface<LoadMode> {};

// Headless runs finish the load at the end of the frame that asked; windowed
// runs on the first frame after the worker has parsed the file, which is the
// frame that asked when the work is deferred to the frames (the browser).
TEST_P(SceneLoaderBackground, LoadsInTheBackgroundWithADoneFlag) {
    const LoadMode mode = GetParam();
    engine.headless = mode.headless;
    engine.tasks = Tasks(mode.tasks);
    engine.LoadScene(0);
    auto op = engine.LoadSceneAsync(1);
    // Asking changes nothing yet; the menu stays active until a Tick carries the load out.
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    // The bound turns a load that never ends into a failed test instead of a hang.
    for (int frame = 0; frame < 500 && !op->isDone; ++frame) {
        engine.Tick(1.0f / 60);
        // Windowed with threads is left out, since the frame on which the worker is done depends
        // on timing.
        if (frame == 0 && (mode.headless || mode.tasks == TaskMode::Deferred)) {
            EXPECT_TRUE(op->isDone);
        }
        if (!op->isDone) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    // The menu's singleton was gone before the race's woke.
    EXPECT_EQ(Single::events,
              (std::vector<std::string>{"awake menu", "destroy menu", "awake race"}));
    EXPECT_EQ(Single::instance->id, "race");
}

INSTANTIATE_TEST_SUITE_P(Modes, SceneLoaderBackground,
                         ::testing::Values(LoadMode{true, TaskMode::Threads},
                                           LoadMode{false, TaskMode::Threads},
                                           LoadMode{true, TaskMode::Deferred},
                                           LoadMode{false, TaskMode::Deferred}),
                         [](const auto& row) {
                             // Neither half is unique among the four rows, and test names must be,
                             // so both are joined.
                             return std::string(row.param.headless ? "Headless" : "Windowed") +
                                    (row.param.tasks == TaskMode::Threads ? "Threads" : "Deferred");
                         });

INSTANTIATE_TEST_SUITE_P(Modes, SceneLoaderBuildIndex, ::testing::Values(true, false),
                         [](const auto& row) { return row.param ? "Headless" : "Windowed"; });

TEST_F(SceneLoaderBuildIndex, BackgroundLoadOfABadFileKeepsTheOldScene) {
    engine.LoadScene(0);
    auto op = engine.LoadSceneAsync(2);
    engine.Tick(1.0f / 60);
    // isDone means the scene was loaded, not that the attempt is over: after a failure it is still
    // false, and the log tells why.
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_TRUE(engine.log.Contains("scenes/bad/unknown_type.json: /nodes/0/components/0/type"));
    // No "destroy menu" here: the bad file was found out before the old scene was taken down.
    EXPECT_EQ(Single::events, (std::vector<std::string>{"awake menu"}));
}

// Past the build list the engine asks the game's scene source; at once and in
// the background alike, and a source that has nothing leaves the scene as it was.
TEST_P(SceneLoaderBuildIndex, ScenesPastTheListComeFromTheSource) {
    engine.headless = GetParam();
    std::vector<int> asked;
    // The source fills in the document and a name and returns true, or returns false when it has
    // nothing for the index. It notes just the indices it served, so the refused 8 and 9 stay out
    // of asked.
    engine.sceneSource = [&asked](int index, nlohmann::json& doc, std::string& name) {
        if (index > 7) return false;
        doc = nlohmann::json::parse(
            R"({"nodes": [{"name": "Made", "components": [{"type": "Single", "id": "made"}]}]})");
        name = "made " + std::to_string(index);
        asked.push_back(index);
        return true;
    };
    engine.LoadScene(5);
    EXPECT_EQ(engine.activeSceneIndex(), 5);
    EXPECT_NE(engine.activeScene()->Find("Made"), nullptr);
    EXPECT_THROW(engine.LoadScene(8), SceneError);
    EXPECT_EQ(engine.activeSceneIndex(), 5);

    // Index 0 is in the list, so it is read from its file and the source is not asked; that is why
    // asked ends as 5, 7.
    engine.LoadScene(0);
    auto op = engine.LoadSceneAsync(7);
    for (int frame = 0; frame < 500 && !op->isDone; ++frame) {
        engine.Tick(1.0f / 60);
        if (!op->isDone) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_EQ(engine.activeSceneIndex(), 7);
    EXPECT_EQ(asked, (std::vector<int>{5, 7}));

    auto none = engine.LoadSceneAsync(9);
    // This waits for the log line, as isDone would not turn true for a scene that nobody has.
    for (int frame = 0; frame < 200 && !engine.log.Contains("scene 9"); ++frame) {
        engine.Tick(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(none->isDone);
    EXPECT_EQ(engine.activeSceneIndex(), 7);
    EXPECT_TRUE(engine.log.Contains("scene 9"));
}

}  // namespace
}  // namespace loader_test
