/*
 * Checks how races are judged, first on hand-made results and then on real headless races. The
 * tables build a LevelReport from lists of runs and compare the fault text of a driver with the
 * exact expected words, where an empty text means a pass. SeriesFault is tested across several
 * levels, since its limit spans them. The last tests play levels and compare the JSON reports of
 * one job and of four.
 */
#include "app/check_levels.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/options.h"

namespace app {
namespace {

// Builds a finished run. A plain RaceRun{} in the tables stands for one that did not finish, which
// is how "finished 2 of 3" comes about.
RaceRun Finished(double time, int place, int rivalFalls = 0) {
    RaceRun r;
    r.finished = true;
    r.time = time;
    r.place = place;
    r.rivalFalls = rivalFalls;
    return r;
}

// One row of the table: the runs of both drivers on a level and the fault expected for each of
// them.
struct Verdict {
    // Becomes part of the test's name, so it must be unique within the table and hold only
    // letters, digits and underscores.
    const char* name;
    int level;
    std::vector<RaceRun> autopilot, idle;
    std::string autopilotFault, idleFault;
};

class CheckLevelsVerdict : public ::testing::TestWithParam<Verdict> {};

// Both drivers go into one report because the idle driver's pace is measured against the
// autopilot's. The 40 to 50 s window is the same for all rows, so rows differ only in level and
// runs.
TEST_P(CheckLevelsVerdict, HoldsEachDriverToItsTargets) {
    LevelReport r;
    r.level = GetParam().level;
    r.timeMin = 40;
    r.timeMax = 50;
    r.drivers = {{Driver::Able, GetParam().autopilot}, {Driver::Idle, GetParam().idle}};
    EXPECT_EQ(r.Fault(r.drivers[0]), GetParam().autopilotFault);
    EXPECT_EQ(r.Fault(r.drivers[1]), GetParam().idleFault);
}

// Passes as an autopilot: the median of 44, 45 and 46 is 45 s, one run is won, and rivals fall
// twice in three runs. The percentages expected in both tables are measured from that 45.
const std::vector<RaceRun> kGood = {Finished(44, 1), Finished(46, 3, 2), Finished(45, 2)};
// The two finished runs have a median of 49.75 s, about 10.6% over 45, and neither is won. The
// unfinished run is no fault for the idle driver.
const std::vector<RaceRun> kSlowIdle = {Finished(50, 3), Finished(49.5, 2), RaceRun{}};

// Failing rows are built to break one rule at a time. MedianTooSlow has times of 44, 51 and 52, so
// the median of 51 fails although one run lies inside the window. In IdleMustBeEightPercentSlower
// the median of 48 and 47.5 is 47.75, which is 6.1% over 45 and is reported as 6. An empty idle
// list yields no fault.
INSTANTIATE_TEST_SUITE_P(
    Levels, CheckLevelsVerdict,
    ::testing::Values(
        Verdict{"Passes", 3, kGood, kSlowIdle, "", ""},
        Verdict{"IdleThatNeverFinishesPasses", 3, kGood, {RaceRun{}, RaceRun{}}, "", ""},
        Verdict{"AutopilotMustFinishEveryRun",
                3,
                {Finished(44, 1), RaceRun{}, Finished(45, 2)},
                kSlowIdle,
                "finished 2 of 3",
                ""},
        Verdict{"AutopilotMustWinOne", 3, {Finished(44, 2), Finished(45, 2)}, {}, "never won", ""},
        Verdict{"MedianTooSlow",
                3,
                {Finished(44, 1), Finished(51, 1), Finished(52, 1)},
                {},
                "time outside 40-50 s",
                ""},
        Verdict{"MedianTooFast", 3, {Finished(39, 1)}, {}, "time outside 40-50 s", ""},
        Verdict{"RivalsFallTooOften",
                3,
                {Finished(45, 1, 2), Finished(45, 1, 1)},
                {},
                "rivals fall too often",
                ""},
        Verdict{"IdleMustNotWin",
                3,
                kGood,
                {Finished(50, 1), Finished(50, 2)},
                "",
                "won 1 without steering"},
        Verdict{"IdleMustBeEightPercentSlower",
                3,
                kGood,
                {Finished(48, 2), Finished(47.5, 2)},
                "",
                "only 6 % slower than the autopilot"},
        Verdict{"TheGentleLevelsLetIdleWin", 1, kGood, {Finished(44, 1)}, "", ""}),
    [](const ::testing::TestParamInfo<Verdict>& p) { return std::string(p.param.name); });

// A side held may lose every race, slowly; on every level, the gentle ones
// too, it must finish. From level 2 on it wins at most one run in three
// and is 5 % slower.
struct SideVerdict {
    const char* name;
    int level;
    std::vector<RaceRun> side;
    std::string fault;
};

class CheckLevelsSideVerdict : public ::testing::TestWithParam<SideVerdict> {};

// Left and right must get the same verdict from the same runs, so each row is tried with both. The
// autopilot's runs serve only as the pace to compare with; its own fault is not checked.
TEST_P(CheckLevelsSideVerdict, HoldsASideDriverToItsTargets) {
    for (Driver side : {Driver::Left, Driver::Right}) {
        LevelReport r;
        r.level = GetParam().level;
        r.drivers = {{Driver::Able, kGood}, {side, GetParam().side}};
        EXPECT_EQ(r.Fault(r.drivers[1]), GetParam().fault) << DriverName(side);
    }
}

// Reported percentages are cut, not rounded: 47.2 s is 4.9% over 45 and reads as 4. One win in
// three passes and two fail, both at 50 s, so that pace cannot be the cause. The unfinished run is
// put on level 0 to show that the gentle levels demand a finish too.
INSTANTIATE_TEST_SUITE_P(
    Levels, CheckLevelsSideVerdict,
    ::testing::Values(SideVerdict{"SlowAndBeatenPasses", 3, {Finished(90, 4), Finished(95, 4)}, ""},
                      SideVerdict{"MustFinishEveryRun",
                                  0,
                                  {Finished(90, 4), Finished(95, 4), RaceRun{}},
                                  "finished 2 of 3"},
                      SideVerdict{"MayWinOneRunInThree",
                                  3,
                                  {Finished(50, 1), Finished(50, 2), Finished(50, 3)},
                                  ""},
                      SideVerdict{"MustNotWinTwoRunsInThree",
                                  3,
                                  {Finished(50, 1), Finished(50, 1), Finished(50, 3)},
                                  "won 2 of 3 holding a side"},
                      SideVerdict{"MustBeFivePercentSlower",
                                  3,
                                  {Finished(47.2, 2), Finished(47.2, 3)},
                                  "only 4 % slower than the autopilot"},
                      SideVerdict{"TheGentleLevelsLetASideWin", 1, {Finished(44, 1)}, ""}),
    [](const ::testing::TestParamInfo<SideVerdict>& p) { return std::string(p.param.name); });

TEST(CheckLevels, NamesTheSideDrivers) {
    EXPECT_EQ(DriverNamed("left"), Driver::Left);
    EXPECT_EQ(DriverNamed("right"), Driver::Right);
}

// The finished times sort to 40, 41, 44 and 50, and an even count takes the mean of the middle
// two: (41 + 44) / 2 = 42.5. The unfinished run is left out of the times and places, yet its two
// falls count towards the total of 3.
TEST(CheckLevels, SummarisesTheRunsThatFinished) {
    DriverRuns d{Driver::Able,
                 {Finished(50, 3), RaceRun{}, Finished(40, 1), Finished(44, 5), Finished(41, 2)}};
    d.runs[1].playerFalls = 2;
    d.runs[2].playerFalls = 1;
    EXPECT_EQ(d.Finished(), 4);
    EXPECT_EQ(d.Wins(), 1);
    EXPECT_DOUBLE_EQ(*d.MedianTime(), 42.5);
    EXPECT_EQ(d.BestPlace(), 1);
    EXPECT_EQ(d.WorstPlace(), 5);
    EXPECT_EQ(d.PlayerFalls(), 3);
}

// Wins are pooled over the levels, so one level may exceed a third if the others make up for it.
// Level 1 is left out altogether: its two wins do not show in the final "3 of 6".
TEST(CheckLevels, TheWeaveDriverWinsAtMostOneRunInThreeFromLevelTwoOn) {
    auto level = [](int number, std::vector<RaceRun> weave) {
        LevelReport r;
        r.level = number;
        r.drivers = {{Driver::Weave, std::move(weave)}};
        return r;
    };
    // Level 2 gives one win in three runs, the unfinished one included, which is exactly the
    // limit.
    std::vector<LevelReport> series = {level(1, {Finished(40, 1), Finished(40, 1)}),
                                       level(2, {Finished(40, 1), Finished(40, 2), RaceRun{}})};
    EXPECT_EQ(SeriesFault(series), "");
    series.push_back(level(3, {Finished(40, 3), Finished(40, 3), Finished(40, 2)}));
    EXPECT_EQ(SeriesFault(series), "");
    // Edits the level 3 report in place, raising the pooled wins from one to two in six, and then
    // to three.
    series.back().drivers[0].runs[0].place = 1;
    EXPECT_EQ(SeriesFault(series), "") << "two in six is one in three";
    series.back().drivers[0].runs[1].place = 1;
    EXPECT_EQ(SeriesFault(series),
              "the weave driver won 3 of 6 runs from level 2 on (at most one in three)");
}

// A real race: the first level, headless, with the autopilot.
TEST(CheckLevels, PlaysALevelToTheFinish) {
    Options o;
    o.headless = o.autopilot = o.checkLevels = true;
    // The 2 is the scene's number, one above the level's: the report test below finds scene 2
    // listed as level 1.
    const RaceRun able = RunLevel(o, 2, 1, Driver::Able);
    EXPECT_TRUE(able.finished);
    EXPECT_GT(able.time, 20);
    EXPECT_GE(able.place, 1);
    EXPECT_GT(able.runners, 1);
    EXPECT_LE(able.place, able.runners);
}

// Two levels, two drivers, two seeds: the report has one object per run in
// a fixed order, and a pool of four workers makes the same one as a single
// process.
TEST(CheckLevels, ReportsEveryRunInTheSameOrderWhateverTheJobs) {
    Options o;
    o.headless = o.autopilot = o.checkLevels = true;
    o.seeds = 2;
    o.drivers = {"idle", "autopilot"};
    std::vector<std::string> faults;
    o.jobs = 1;
    // The same options run twice with only the job count changed, so a difference in the text can
    // come only from how the work is shared out.
    const std::string one = ReportJson(PlayLevels(o, {2, 3}, faults));
    o.jobs = 4;
    const std::string four = ReportJson(PlayLevels(o, {2, 3}, faults));
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(one, four);

    const nlohmann::json report = nlohmann::json::parse(one);
    // Two levels times two drivers times two seeds. It stops the test here if the count is off,
    // before the entries are read by position.
    ASSERT_EQ(report.size(), 8u);
    const char* drivers[] = {"idle", "idle", "autopilot", "autopilot"};
    for (size_t i = 0; i < report.size(); ++i) {
        const nlohmann::json& run = report[i];
        // The level changes slowest, then the driver in the order the options give, then the seed.
        // Entry 6 is therefore level 2, scene 3, autopilot, seed 1.
        EXPECT_EQ(run["level"], i < 4 ? 1 : 2);
        EXPECT_EQ(run["scene"], i < 4 ? 2 : 3);
        EXPECT_EQ(run["driver"], drivers[i % 4]);
        EXPECT_EQ(run["seed"], i % 2 + 1);
        EXPECT_TRUE(run["finished"].is_boolean());
        EXPECT_GT(run["time"].get<double>(), 10);
        EXPECT_GE(run["place"].get<int>(), 1);
        EXPECT_GE(run["falls"].get<int>(), 0);
        // The eight keys read above are the whole object, so an added field must be added here as
        // well.
        EXPECT_EQ(run.size(), 8u);
    }
}

}  // namespace
}  // namespace app
