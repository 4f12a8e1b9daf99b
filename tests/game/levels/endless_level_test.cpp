/*
 * Checks the levels made from a number alone: the same number gives the same level and scene,
 * difficulty climbs to a cap, and the themes take turns. Each test makes a description with
 * EndlessLevel; some pass it on to BuildRaceScene and compare or search the resulting JSON, and
 * one sends it through the writer and parser and back.
 */
#include "game/levels/endless_level.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/levels/race_scene.h"

namespace game {
namespace {

constexpr int kFirst = 14;

// The parser stamps each segment with its line in the text, while a generated level has 0 there,
// so the stamps are cleared before comparing. The level is taken by value and the caller's stays
// as it was.
LevelDescription Unnumbered(LevelDescription level) {
    for (Segment& s : level.segments) s.line = 0;
    return level;
}

TEST(EndlessLevel, TheSameNumberAlwaysGivesTheSameLevel) {
    ThemeAssets assets(VAULTLINE_ASSETS);
    for (int n : {kFirst, kFirst + 1, kFirst + 33, 1000000}) {
        const LevelDescription a = EndlessLevel(n, kFirst), b = EndlessLevel(n, kFirst);
        EXPECT_EQ(a, b) << n;
        EXPECT_EQ(BuildRaceScene(a, assets), BuildRaceScene(b, assets)) << n;
        // And it reads back from its own text, as an authored level would.
        EXPECT_EQ(Unnumbered(ParseLevelDescription(WriteLevelDescription(a), "endless")), a) << n;
    }
    // Only the segments are compared, so a new name or theme alone would not pass as a different
    // course.
    EXPECT_NE(EndlessLevel(kFirst, kFirst).segments, EndlessLevel(kFirst + 1, kFirst).segments);
}

TEST(EndlessLevel, GetsHarderUntilTheCapThenStaysThere) {
    double last = -1;
    int rivals = 0;
    // Runs ten levels beyond the ramp, where difficulty stays at 1; the checks against the
    // previous level therefore allow equal values.
    for (int n = kFirst; n < kFirst + kEndlessRampLevels + 10; ++n) {
        const double d = EndlessDifficulty(n, kFirst);
        EXPECT_GE(d, last) << n;
        last = d;
        const LevelDescription level = EndlessLevel(n, kFirst);
        EXPECT_GE(level.rivals, rivals) << n;
        EXPECT_LE(level.rivals, kMaxRivalsInALevel) << n;
        rivals = level.rivals;
        EXPECT_LT(level.timeMin, level.timeMax) << n;
    }
    EXPECT_EQ(EndlessDifficulty(kFirst, kFirst), 0);
    EXPECT_EQ(EndlessDifficulty(kFirst + kEndlessRampLevels, kFirst), 1);
    EXPECT_EQ(EndlessDifficulty(kFirst + 500, kFirst), 1);
    const LevelDescription easy = EndlessLevel(kFirst, kFirst),
                           hard = EndlessLevel(kFirst + 500, kFirst);
    EXPECT_GT(hard.rivalSpeedMax, easy.rivalSpeedMax);
    EXPECT_GT(hard.timeMax, easy.timeMax) << "longer at the cap";
}

// The clip the scene's sound manager plays as its race music.
std::string RaceMusic(const nlohmann::json& scene) {
    for (const auto& node : scene["nodes"])
        if (node.contains("overrides") && node["overrides"].contains("Race Music"))
            return node["overrides"]["Race Music"]["AudioSource"]["clip"];
    return "";
}

// Endless levels take the places in turn, and each races to its own place's music.
TEST(EndlessLevel, RacesToItsPlacesOwnMusic) {
    ThemeAssets assets(VAULTLINE_ASSETS);
    std::set<std::string> themes;
    // One level per theme: the set reaches full size only if no theme repeats within the round.
    for (int n = kFirst; n < kFirst + static_cast<int>(Themes().size()); ++n) {
        const LevelDescription level = EndlessLevel(n, kFirst);
        themes.insert(level.theme);
        EXPECT_EQ(RaceMusic(BuildRaceScene(level, assets)),
                  "sounds/race_music_" + level.theme + ".ogg")
            << n;
    }
    EXPECT_EQ(themes.size(), Themes().size());
}

}  // namespace
}  // namespace game
