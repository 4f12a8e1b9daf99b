// The engine's draws are fixed numbers for a seed on every standard library:
// a seeded race, a recorded run and a ghost depend on it.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(RandomTest, ASeedGivesTheSameDrawsOnEveryBuild) {
    engine::Random random;
    random.Seed(7);
    const int expectedInts[] = {753, 949, 114, 891, 138, 52};
    for (int expected : expectedInts) EXPECT_EQ(random.Range(-3, 1000), expected);
    const float expectedReals[] = {1.74878454f, 1.85106575f, 0.885737121f, 1.57685852f};
    for (float expected : expectedReals) EXPECT_FLOAT_EQ(random.Range(0.5f, 2.0f), expected);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    engine::Random random;
    random.Seed(1);
    bool seen[3] = {};
    for (int i = 0; i < 10000; ++i) {
        const int v = random.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen[v] = true;
        const float f = random.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    const int wide = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(2.0f, 1.0f), 2.0f);
}

}  // namespace
