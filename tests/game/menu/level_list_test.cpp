// The level list in the real menu scene: it lists every level reached with
// its best time and medal, scrolls, and races the level picked; such a
// replay of an earlier level pays its reward but keeps "LevelProgression",
// and its NEXT comes back to the list. The keys' focus picks the row, scrolls
// the list at its edges, and Enter races the row.
#include "game/menu/level_list.h"

#include <gtest/gtest.h>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "game/autopilot/autopilot.h"
#include "game/hud/ui_manager.h"
#include "game/race/level_records.h"

namespace game {
namespace {

struct LevelListTest : ::testing::Test {
    engine::Engine engine;
    void SetUp() override { app::SetUpQuietHeadless(engine); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60);
    }
    void Tap(engine::Key key) {
        engine.input.PressKey(key);
        engine.input.ReleaseKey(key);
        Frames(1);
    }
    LevelList& List() { return *engine.activeScene()->FindObjectOfType<LevelList>(true); }
    std::string Row(int row, const char* part) {
        const engine::Node* n = List().rows[static_cast<size_t>(row)]->Find(part);
        return n->GetComponent<engine::Text>()->text;
    }
};

TEST_F(LevelListTest, ListsTheLevelsReachedWithTheirBestTimesAndScrolls) {
    engine.store().SetInt("LevelProgression", 9);  // levels 0 to 8 reached
    engine.store().SetInt64(BestTimeKey(1), 41230);
    engine.store().SetInt(MedalKey(1), static_cast<int>(Medal::Silver));
    engine.LoadScene(0);
    Frames(2);
    LevelList& list = List();
    list.OpenLevels();
    ASSERT_EQ(list.rows.size(), 6u);
    EXPECT_EQ(list.levelCount(), 9);
    // The current level is picked, and shown in the last row.
    EXPECT_EQ(list.picked(), 8);
    EXPECT_EQ(list.firstShown(), 3);
    EXPECT_EQ(Row(5, "Number"), "8");
    // The count reads in the rows' own numbers.
    EXPECT_EQ(Row(0, "Number"), "3");
    EXPECT_EQ(list.pageText->text, "3-8 of 0-8");
    list.ScrollUp();
    EXPECT_EQ(list.firstShown(), 0);
    EXPECT_EQ(list.pageText->text, "0-5 of 0-8");
    EXPECT_EQ(Row(1, "Number"), "1");
    EXPECT_FALSE(Row(1, "Name").empty());
    EXPECT_EQ(Row(1, "Best"), "0:41.23");
    EXPECT_EQ(Row(1, "Medal"), "SILVER");
    EXPECT_EQ(Row(2, "Best"), "-:--.--");
    EXPECT_FALSE(list.upButton->activeSelf());
    EXPECT_TRUE(list.downButton->activeSelf());
    list.ScrollDown();
    EXPECT_EQ(list.firstShown(), 3) << "the last page is full";
    EXPECT_FALSE(list.downButton->activeSelf());
}

TEST_F(LevelListTest, TheFocusPicksTheRowScrollsAtTheEdgesAndEnterRacesIt) {
    engine.store().SetInt("LevelProgression", 9);
    engine.LoadScene(0);
    Frames(2);
    List().OpenLevels();
    Frames(15);  // the window's "In"
    EXPECT_EQ(List().picked(), 8) << "the window opens on the current level";
    for (int i = 0; i < 5; ++i) Tap(engine::Key::Up);
    EXPECT_EQ(List().picked(), 3);
    EXPECT_EQ(List().firstShown(), 3);
    Tap(engine::Key::Up);  // past the top row: the list scrolls
    EXPECT_EQ(List().picked(), 2);
    EXPECT_EQ(List().firstShown(), 2);
    for (int i = 0; i < 5; ++i) Tap(engine::Key::Down);
    EXPECT_EQ(List().picked(), 7);
    Tap(engine::Key::Down);  // past the bottom row
    EXPECT_EQ(List().picked(), 8);
    EXPECT_EQ(List().firstShown(), 3);
    Frames(1);  // the focus comes back to the row
    for (int i = 0; i < 2; ++i) Tap(engine::Key::Up);
    EXPECT_EQ(List().picked(), 6);
    Tap(engine::Key::Enter);
    EXPECT_EQ(engine.activeSceneIndex(), 7);
}

TEST_F(LevelListTest, AReplayPaysItsRewardKeepsTheLevelAndNextComesBackToTheList) {
    engine.store().SetInt("LevelProgression", 5);
    engine.store().SetInt("Gold", 10);
    engine.LoadScene(0);
    Frames(2);
    List().OpenLevels();
    List().ScrollUp();
    List().ChooseRow(1);  // level 1, build index 2
    Frames(1);
    ASSERT_EQ(engine.activeSceneIndex(), 2);

    Autopilot pilot;  // it presses NEXT or RETRY after the count, as a player would
    bool counted = false;
    for (int f = 0; f < 60 * 300 && engine.activeSceneIndex() == 2; ++f) {
        pilot.BeforeFrame(engine);
        engine.Tick(1.0f / 60);
        if (UIManager::Instance && UIManager::Instance->rewardCounted() && !counted) {
            counted = true;
            EXPECT_EQ(engine.store().GetInt("LevelProgression"), 5) << "a replay never moves it";
            EXPECT_GT(engine.store().GetInt("Gold"), 10) << "but it pays";
            EXPECT_TRUE(engine.log.Contains("results: level 1 place "));
        }
    }
    ASSERT_TRUE(counted);
    EXPECT_EQ(engine.store().GetInt("LevelProgression"), 5);
    const bool won = engine.activeSceneIndex() == 0;
    if (won) {
        Frames(2);
        EXPECT_TRUE(List().open()) << "NEXT after a replay comes back to the list";
        EXPECT_EQ(List().picked(), 1) << "on the level replayed, not the current one";
    } else {
        EXPECT_EQ(engine.activeSceneIndex(), 2) << "RETRY races the same level again";
    }
}

}  // namespace
}  // namespace game
