/*
 * Checks how a level's runs are judged and summed up. Hand-made runs go into a LevelReport whose
 * fault text, median, places and falls are compared, and one race is really played through
 * RunLevel.
 */
#include "app/check_levels.h"

#include <gtest/gtest.h>

#include "app/options.h"

namespace app {
namespace {

RaceRun Finished(double time, int place, int rivalFalls = 0) {
    RaceRun r;
    r.finished = true;
    // Unfinished races in these tests are plain RaceRun{} values, which do not pass through here.
    r.time = time;
    r.place = place;
    r.rivalFalls = rivalFalls;
    return r;
}

struct Verdict {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::vector<RaceRun> runs;
    std::string fault;
};

class CheckLevelsVerdict : public ::testing::TestWithParam<Verdict> {};

TEST_P(CheckLevelsVerdict, FailsALevelOnlyForTheThreeFaults) {
    LevelReport r;
    r.timeMin = 40;
    r.timeMax = 50;
    r.runs = GetParam().runs;
    EXPECT_EQ(r.Fault(), GetParam().fault);
}

// The median decides on time: 44, 46 and 60 pass with 46, while 44, 51 and 52 fail with 51. For
// falls, 2 in three races pass and 3 in two races fail, so one race with two falls does not
// condemn a level by itself.
INSTANTIATE_TEST_SUITE_P(
    Levels, CheckLevelsVerdict,
    ::testing::Values(Verdict{"Passes", {Finished(44, 1), Finished(46, 3, 2), Finished(60, 2)}, ""},
                      Verdict{"OneUnfinishedRunStillPasses", {RaceRun{}, Finished(45, 2)}, ""},
                      Verdict{"NeverFinished", {RaceRun{}, RaceRun{}}, "never finished"},
                      Verdict{"MedianTooSlow",
                              {Finished(44, 1), Finished(51, 1), Finished(52, 1)},
                              "time outside 40-50 s"},
                      Verdict{"MedianTooFast", {Finished(39, 1)}, "time outside 40-50 s"},
                      Verdict{
                          "OneFallPerRaceIsAllowed", {Finished(45, 1, 1), Finished(45, 1, 1)}, ""},
                      Verdict{"RivalsFallTooOften",
                              {Finished(45, 1, 2), Finished(45, 1, 1)},
                              "rivals fall too often"}),
    [](const ::testing::TestParamInfo<Verdict>& p) { return std::string(p.param.name); });

TEST(CheckLevels, SummarisesTheRunsThatFinished) {
    LevelReport r;
    r.runs = {Finished(50, 3), RaceRun{}, Finished(40, 1), Finished(44, 5), Finished(41, 2)};
    r.runs[1].playerFalls = 2;
    r.runs[2].playerFalls = 1;
    EXPECT_EQ(r.Finished(), 4);
    // The finished times in order are 40, 41, 44 and 50; an even count takes the mean of the
    // middle two, (41 + 44) / 2.
    EXPECT_DOUBLE_EQ(r.MedianTime(), 42.5);
    EXPECT_EQ(r.BestPlace(), 1);
    EXPECT_EQ(r.WorstPlace(), 5);
    // Falls of the unfinished run count too: its 2 and the other run's 1.
    EXPECT_EQ(r.PlayerFalls(), 3);
}

// One real race: the first level, headless, with the autopilot.
TEST(CheckLevels, PlaysALevelToTheFinish) {
    Options o;
    o.headless = o.autopilot = o.checkLevels = true;
    const RaceRun run = RunLevel(o, 2, 1);
    EXPECT_TRUE(run.finished);
    EXPECT_GT(run.time, 20);
    EXPECT_GE(run.place, 1);
    EXPECT_GT(run.runners, 1);
    EXPECT_LE(run.place, run.runners);
}

}  // namespace
}  // namespace app
