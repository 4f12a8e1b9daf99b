// The results after the finish: the place, the level advance after a win,
// the reward counted coin by coin into the saved gold, the coin burst, the
// interstitial request after the count, and leaving while it counts; the
// count's frames are the run's named part "results count" (the frame figures').
#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "game/course/end_flag.h"
#include "hud_fixture.h"

namespace game::testing {
namespace {

using ResultsTest = HudFixture;

// One finish from a stored level of 4: the place, the level number left in the store, which of the
// three controls should show, and the range the reward must fall in, both ends included.
struct PlaceCase {
    const char* name;
    int place;
    int levelAfter;  // from a stored 4
    bool next, retry, info;
    int lowest, highest;
};

class ResultsByPlace : public HudFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ResultsByPlace, ShowThePlaceTheControlsAndTheReward) {
    const PlaceCase& c = GetParam();
    engine.store().SetInt("LevelProgression", 4);
    FinishRace(c.place);
    EXPECT_EQ(hud->gameRunning->TriggerCount("End"), 1);
    ASSERT_TRUE(FramesUntil([&] { return endWindow->activeSelf(); }));
    EXPECT_TRUE(hud->coinCounter->activeSelf());
    EXPECT_EQ(engine.store().GetInt("LevelProgression"), c.levelAfter);
    EXPECT_EQ(hud->nextButton->activeSelf(), c.next);
    EXPECT_EQ(hud->retryButton->activeSelf(), c.retry);
    EXPECT_EQ(hud->infoTextWindow->node().activeSelf(), c.info);
    EXPECT_EQ(hud->endPlayerPosition->text, hud->playerPos->text);
    EXPECT_GE(hud->goldEarned, c.lowest);
    EXPECT_LE(hud->goldEarned, c.highest);
    EXPECT_EQ(flight->coinsCount, hud->goldEarned / 3);

    // After the end Escape does nothing, results or not.
    Escape();
    EXPECT_FALSE(pauseMenu->activeSelf());
    EXPECT_EQ(Fired(pauseMenu, "In"), 0);

    // A second later the burst is switched on and bursts the coins it was told.
    ASSERT_TRUE(FramesUntil([&] { return coins->node().activeSelf(); }));
    Frames(2);
    EXPECT_EQ(coins->particleCount(), flight->coinsCount);
}

// Only the win moves the level from 4 to 5 and offers next; both losing places offer retry and the
// info text. The reward ranges do not touch, so 100 or more can come only from a win.
INSTANTIATE_TEST_SUITE_P(Places, ResultsByPlace,
                         ::testing::Values(PlaceCase{"Win", 1, 5, true, false, false, 100, 199},
                                           PlaceCase{"Second", 2, 4, false, true, true, 10, 99},
                                           PlaceCase{"Last", 8, 4, false, true, true, 10, 99}),
                         [](const auto& p) { return std::string(p.param.name); });

// If the draws are even, a given value out of 100 stays undrawn through 20000 tries with a chance
// near 0.99^20000, so both ends of each range turn up and the test can demand them exactly.
TEST(Reward, BoundsAndCoinsFlown) {
    engine::Random random;
    // Indexed by the win flag, 0 for a loss and 1 for a win. The starting values lie outside the
    // expected ranges, so the first draw replaces them.
    int low[2] = {1000, 1000}, high[2] = {0, 0};
    for (int i = 0; i < 20000; ++i)
        for (bool won : {false, true}) {
            const int r = UIManager::DrawReward(random, won);
            low[won] = std::min(low[won], r);
            high[won] = std::max(high[won], r);
        }
    EXPECT_EQ(low[1], 100);
    EXPECT_EQ(high[1], 199);
    EXPECT_EQ(low[0], 10);
    EXPECT_EQ(high[0], 99);
    for (auto [reward, coins] : {std::pair{100, 33}, {199, 66}, {10, 3}, {99, 33}})
        EXPECT_EQ(UIManager::CoinsFlown(reward), coins) << reward;
}

TEST_F(ResultsTest, TheCountStoresEachCoinAndAsksForAnAdOneFrameAfterTheLast) {
    engine.store().SetInt("Gold", 50);
    engine.store().SetInt("LevelProgression", 3);
    FinishRace(1);
    UntilTheCountStarts();
    std::vector<int> stored{Gold()};
    EXPECT_EQ(hud->coinInfo->text, "51");
    EXPECT_EQ(engine.runPart, "results count");
    int frame = 0, lastCoin = -1, adRequest = -1;
    for (; frame < 400 && adRequest < 0; ++frame) {
        const int requests = AdRequests();
        Frames(1);
        EXPECT_EQ(hud->coinInfo->text, std::to_string(Gold())) << "the label shows each value";
        EXPECT_EQ(engine.runPart == "results count", Gold() != stored.back())
            << "the frames named the count are those that store a coin";
        if (Gold() != stored.back()) {
            stored.push_back(Gold());
            lastCoin = frame;
        }
        if (AdRequests() != requests) adRequest = frame;
    }
    const int reward = hud->goldEarned;
    ASSERT_EQ(static_cast<int>(stored.size()), reward);
    for (int i = 0; i < reward; ++i) EXPECT_EQ(stored[static_cast<size_t>(i)], 51 + i);
    EXPECT_EQ(Gold(), 50 + reward);
    EXPECT_EQ(adRequest, lastCoin + 1) << "the request comes one frame after the last coin";
    EXPECT_EQ(AdRequests(), 1);
    EXPECT_TRUE(hud->rewardCounted());
    EXPECT_EQ(engine.log.Count(
                  fmt::format("results: level 2 place 1 reward {} gold {}", reward, 50 + reward)),
              1);
}

// Gold kept beyond 32 bits (an edited record) counts on from the top of the
// 32-bit range: it never wraps into a small or negative number.
TEST_F(ResultsTest, GoldBeyondThirtyTwoBitsNeverWraps) {
    // 2^40 does not fit an int, so the test goes through the 64-bit accessors; a plain cut to 32
    // bits would turn it into 0.
    engine.store().SetInt64("Gold", int64_t{1} << 40);
    FinishRace(1);
    UntilTheCountStarts();
    Frames(300);
    EXPECT_EQ(engine.store().GetInt64("Gold"), 2147483647);
    EXPECT_EQ(hud->coinInfo->text, "2147483647");
    hud->LoadLevel();
    EXPECT_EQ(engine.store().GetInt64("Gold"), 2147483647);
}

// Leaving for a level pays what is still uncounted at once: with a reward of 40, the gold jumps
// from a partial sum to 60.
TEST_F(ResultsTest, LoadLevelDuringTheCountStoresTheFullRewardOnce) {
    engine.store().SetInt("Gold", 20);
    FinishRace(2);
    UntilTheCountStarts();
    Frames(5);
    ASSERT_LT(Gold(), 20 + hud->goldEarned);
    hud->LoadLevel();
    EXPECT_EQ(Gold(), 20 + hud->goldEarned);
    EXPECT_EQ(hud->coinInfo->text, std::to_string(20 + hud->goldEarned));
    EXPECT_EQ(AdRequests(), 1) << "the request after the load started";
    Frames(300);  // the count has ended: no coin is added twice, no request at its end
    EXPECT_EQ(Gold(), 20 + hud->goldEarned);
    EXPECT_EQ(AdRequests(), 1);
    EXPECT_EQ(engine.log.Count(fmt::format("results: level 1 place 2 reward {} gold {}",
                                           hud->goldEarned, 20 + hud->goldEarned)),
              1);

    // After the count, leaving writes nothing new.
    hud->LoadLevel();
    EXPECT_EQ(Gold(), 20 + hud->goldEarned);
}

TEST_F(ResultsTest, GoToMainMenuDuringTheCountKeepsTheCoinsCounted) {
    engine.store().SetInt("Gold", 7);
    FinishRace(1);
    UntilTheCountStarts();
    Frames(9);
    const int counted = Gold();
    ASSERT_GT(counted, 7);
    ASSERT_LT(counted, 7 + hud->goldEarned);
    hud->GoToMainMenu();
    EXPECT_EQ(AdRequests(), 1) << "the request before the menu loads";
    Frames(300);
    EXPECT_EQ(Gold(), counted);
    EXPECT_EQ(AdRequests(), 1);
    EXPECT_FALSE(hud->rewardCounted());
    EXPECT_EQ(engine.log.Count("results: "), 0) << "a count cut short is not a result";
    EXPECT_EQ(engine.runPart, "") << "nor does it leave its name behind";
}

TEST_F(ResultsTest, ARivalThatFinishedFirstMakesThePlayerSecondWithNoWin) {
    Enemy* rival = MakeRival("Rival", {2, 1, 5});
    auto* flag = MakeVolume<EndFlag>("EndFlag", {0, 1, 100});
    flag->playerParent = engine::Ref<engine::Node>(runners);
    engine.store().SetInt("LevelProgression", 2);
    Build();
    Frames(1);
    hud->StartGamePressed();
    Frames(1);
    // The trigger is called by hand, so the crossing order is fixed by the test and not by the
    // physics.
    flag->OnTriggerEnter(BodyOf(*rival));  // the rival crosses first
    player->node().SetPosition({0, 1, 99});
    Frames(1);
    flag->OnTriggerEnter(BodyOf(*player));  // the player, nearest of those racing, next
    ASSERT_TRUE(race->gameEnded);
    ASSERT_TRUE(FramesUntil([&] { return endWindow->activeSelf(); }));
    EXPECT_EQ(PlayerMeter().positionInRace, 2);
    EXPECT_EQ(hud->endPlayerPosition->text, "2nd");
    EXPECT_EQ(engine.store().GetInt("LevelProgression"), 2);
    EXPECT_FALSE(hud->nextButton->activeSelf());
    EXPECT_TRUE(hud->retryButton->activeSelf());
    EXPECT_LT(hud->goldEarned, 100);
}

}  // namespace
}  // namespace game::testing
