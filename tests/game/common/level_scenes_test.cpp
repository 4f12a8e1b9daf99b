/*
 * Checks as one table how a stored level number and a build's scene count give the scene to load.
 * With four scenes, 0 and -5 give 1, while 4 and 11, past the last one, come back unchanged.
 */
#include "game/common/level_scenes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* name;
    // Wider than int, so that the table can hold 5000000000, whose expected scene is the int
    // maximum.
    long long stored;
    int buildCount;
    int scene;
};

class RaceSceneForTest : public ::testing::TestWithParam<Case> {};

TEST_P(RaceSceneForTest, NamesARaceSceneForEveryStoredValue) {
    EXPECT_EQ(game::RaceSceneFor(GetParam().stored, GetParam().buildCount), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RaceSceneForTest,
    ::testing::Values(Case{"FirstRace", 2, 4, 2}, Case{"ResetToOne", 1, 4, 1},
                      Case{"LastScene", 3, 4, 3}, Case{"OnePastTheLastIsGenerated", 4, 4, 4},
                      Case{"FarPast", 11, 4, 11}, Case{"Zero", 0, 4, 1}, Case{"Negative", -5, 4, 1},
                      Case{"Absurd", 1000000000LL, 4, 1000000000},
                      Case{"PastInt32StaysOnTheLast", 5000000000LL, 4, 2147483647},
                      Case{"NoRaceScenes", 2, 1, 0}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
