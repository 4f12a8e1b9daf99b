// The results' times in a real race the autopilot plays: the finish is
// stored as the level's best time when it beats the one kept (or none is),
// the medal when it is better, and the window shows the time, the best time
// or "NEW BEST", the medal and its badge, and the reward once drawn.
#include "game/hud/results_times.h"

#include <gtest/gtest.h>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "game/autopilot/autopilot.h"
#include "game/common/race_time_text.h"
#include "game/hud/ui_manager.h"
#include "game/race/game_manager.h"
#include "game/race/level_records.h"

namespace game {
namespace {

// Records are kept by level number, one below the scene's build index, so the race in scene 2 uses
// the keys of level 1.
constexpr int kScene = 2, kLevel = 1;

struct KeptBefore {
    const char* name;
    int64_t best;  // 0: none
    Medal medal;
    float goldTime;  // the level's gold mark, seconds
    bool newBest;
    // The medal this run earns, then the one stored afterwards: they differ when a better medal
    // was already kept.
    Medal medalShown, medalKept;
};

class ResultsTimesInARace : public ::testing::TestWithParam<KeptBefore> {};

TEST_P(ResultsTimesInARace, KeepsTheBestAndShowsIt) {
    const KeptBefore& c = GetParam();
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    // A best of 0 or no medal writes no key, so the first case meets a store without a record
    // instead of one holding zeros.
    if (c.best) engine.store().SetInt64(BestTimeKey(kLevel), c.best);
    if (c.medal != Medal::None) engine.store().SetInt(MedalKey(kLevel), static_cast<int>(c.medal));
    engine.LoadScene(kScene);
    auto* marks = engine.activeScene()->FindObjectOfType<MedalTimes>(true);
    ASSERT_NE(marks, nullptr) << "the level scene carries its medal times";
    // Replacing the level's own marks ties the medal to the case: with silver at 900 seconds, a
    // run that misses gold still earns silver.
    marks->gold = c.goldTime;
    marks->silver = marks->bronze = 900;
    auto* times = engine.activeScene()->FindObjectOfType<ResultsTimes>(true);
    ASSERT_NE(times, nullptr);

    Autopilot pilot;
    // At most 18000 frames, or 300 seconds at 60 a second. The loop goes on past the finish until
    // the reward is counted, and the pilot acts before each tick so that the frame sees its input.
    for (int f = 0; f < 60 * 300 && !UIManager::Instance->rewardCounted(); ++f) {
        pilot.BeforeFrame(engine);
        engine.Tick(1.0f / 60);
    }
    ASSERT_TRUE(times->recorded());
    const int64_t ms = GameManager::Instance->RaceMilliseconds();
    EXPECT_EQ(times->milliseconds(), ms);
    EXPECT_EQ(times->newBest(), c.newBest);
    EXPECT_EQ(times->medal(), c.medalShown);

    const LevelRecord kept = LoadLevelRecord(engine.store(), kLevel);
    EXPECT_EQ(kept.bestMilliseconds, c.newBest ? ms : c.best);
    EXPECT_EQ(kept.medal, c.medalKept);

    EXPECT_EQ(times->timeText->text, "TIME " + RaceTimeText(ms));
    EXPECT_EQ(times->bestText->text, c.newBest ? "NEW BEST" : "BEST " + RaceTimeText(c.best));
    EXPECT_EQ(times->medalText->text,
              c.medalShown == Medal::None ? "" : std::string(MedalName(c.medalShown)) + " MEDAL");
    EXPECT_EQ(times->medalBadge->node().activeSelf(), c.medalShown != Medal::None);
    EXPECT_EQ(times->rewardText->text,
              "+" + std::to_string(UIManager::Instance->goldEarned) + " GOLD");
}

// A gold mark of 500 seconds outlasts the loop's 300 and one of 1 second is out of reach, so the
// medal does not depend on how well the autopilot drives. The stored bests of 999000 and 1000 ms
// settle the new best in the same way.
INSTANTIATE_TEST_SUITE_P(
    Records, ResultsTimesInARace,
    ::testing::Values(
        KeptBefore{"FirstFinishWithGold", 0, Medal::None, 500, true, Medal::Gold, Medal::Gold},
        KeptBefore{"BeatsASlowBest", 999000, Medal::Bronze, 500, true, Medal::Gold, Medal::Gold},
        // A best no run beats: it stays, and so does a better medal kept.
        KeptBefore{"ShortOfAFastBest", 1000, Medal::Gold, 1, false, Medal::Silver, Medal::Gold}),
    [](const auto& p) { return std::string(p.param.name); });

struct Mark {
    int64_t ms;
    Medal medal;
};

// Marks are in seconds and times in milliseconds: 40.5 becomes 40500, which is still gold, while
// 40501 drops to silver.
TEST(MedalTimes, ATimeOnTheMarkEarnsIt) {
    MedalTimes m;
    m.gold = 40.5f;
    m.silver = 45;
    m.bronze = 50;
    for (const Mark& c :
         {Mark{30000, Medal::Gold}, Mark{40500, Medal::Gold}, Mark{40501, Medal::Silver},
          Mark{45000, Medal::Silver}, Mark{50000, Medal::Bronze}, Mark{50001, Medal::None}})
        EXPECT_EQ(m.For(c.ms), c.medal) << c.ms;
    const MedalTimes none;
    EXPECT_EQ(none.For(1), Medal::None) << "a level without medal times gives none";
}

TEST(LevelRecords, ValuesNoGameWritesReadAsNone) {
    engine::Log log;
    log.echo = false;
    auto store = engine::Store::Open(":memory:", log);
    store->SetInt64(BestTimeKey(2), -5);
    store->SetInt(MedalKey(2), 9);
    const LevelRecord r = LoadLevelRecord(*store, 2);
    EXPECT_FALSE(r.finished());
    EXPECT_EQ(r.medal, Medal::None);
    // Compared as a plain number, the stored -5 would beat 41000; it has to count as no finish for
    // this to be a new best.
    EXPECT_TRUE(RecordFinish(*store, 2, 41000, Medal::Bronze).newBest);
    EXPECT_EQ(LoadLevelRecord(*store, 2).bestMilliseconds, 41000);
}

TEST(RaceTimeText, MinutesSecondsAndHundredths) {
    // Hundredths are cut, not rounded: 61005 loses its last 5 ms, and 59999 does not turn into a
    // full minute.
    for (auto [ms, text] : {std::pair<int64_t, const char*>{0, "0:00.00"},
                            {59999, "0:59.99"},
                            {61005, "1:01.00"},
                            {-3, "0:00.00"},
                            {int64_t{1} << 50, "99:59.99"}})
        EXPECT_EQ(RaceTimeText(ms), text) << ms;
}

}  // namespace
}  // namespace game
