// Leaving a race scene: the next-level or retry control loads the race that
// "LevelProgression" names (the level after a win, the same one otherwise),
// in the background; a stored level past the last race scene is an endless
// level made from its number, one below the first plays the first race, and
// the stored value is left as it was; the pop-up's confirm goes back to the
// menu.
#include <cstdint>

#include "game/game_types.h"
#include "game/levels/level_catalog.h"
#include "hud_fixture.h"

namespace game::testing {
namespace {

struct FlowCase {
    const char* name;
    int stored;  // "LevelProgression" at the race
    int place;
    int storedAfter;
    int loaded;         // build index loaded by next or retry
    const char* shown;  // the level number of the race and the results
};

// A build list of the menu and six races.
constexpr int kBuildListLength = 7;

class LevelFlow : public HudFixture, public ::testing::WithParamInterface<FlowCase> {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        // Small races by file; endless levels are made with the game's own assets.
        engine.assetRoot = VAULTLINE_ASSETS;
        engine.buildList.assign(kBuildListLength, VAULTLINE_FIXTURES "/scenes/headless_small.json");
        RegisterGameTypes(engine.registry);
        InstallEndlessLevels(engine);
    }
};

TEST_P(LevelFlow, NextOrRetryLoadsTheRaceTheStoredLevelNames) {
    const FlowCase& c = GetParam();
    engine.store().SetInt("LevelProgression", c.stored);
    FinishRace(c.place);
    EXPECT_EQ(hud->levelInfo->text, c.shown);
    ASSERT_TRUE(FramesUntil([&] { return endWindow->activeSelf(); }));
    engine::Scene* raceScene = engine.activeScene();
    hud->LoadLevel();
    EXPECT_EQ(AdRequests(), 1);
    ASSERT_TRUE(FramesUntil([&] { return engine.activeScene() != raceScene; }, 10));
    EXPECT_EQ(engine.activeSceneIndex(), c.loaded);
    EXPECT_EQ(engine.store().GetInt("LevelProgression"), c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelFlow,
    ::testing::Values(FlowCase{"WinAtFourLoadsFive", 4, 1, 5, 5, "3"},
                      FlowCase{"SecondAtFiveRetriesFive", 5, 2, 5, 5, "4"},
                      FlowCase{"WinAtTheLastRaceGoesOnToAnEndlessLevel", 6, 1, 7, 7, "5"},
                      FlowCase{"AnAbsurdLevelStillLoadsARace", 1000000000, 3, 1000000000,
                               1000000000, "999999999"},
                      FlowCase{"BelowOnePlaysTheFirstRace", 0, 2, 0, 1, "0"},
                      // A win there goes on from the race played, and
                      // the lowest number neither shows nor overflows.
                      FlowCase{"AWinBelowOneGoesOnFromTheFirstRace", -6, 1, 2, 2, "0"},
                      FlowCase{"AWinAtTheLowestNumberGoesOnFromTheFirstRace", INT32_MIN, 1, 2, 2,
                               "0"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelFlow, ThePopUpsConfirmGoesBackToTheMenu) {
    Build();
    Frames(1);
    hud->StartGamePressed();
    Escape();
    hud->ShowPopUp();
    engine::Scene* raceScene = engine.activeScene();
    hud->GoToMainMenu();
    EXPECT_EQ(AdRequests(), 1) << "asked before the menu loads";
    Frames(1);
    EXPECT_NE(engine.activeScene(), raceScene);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
}

}  // namespace
}  // namespace game::testing
