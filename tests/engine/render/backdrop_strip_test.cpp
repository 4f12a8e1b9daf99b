#include "engine/render/backdrop_strip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/fx/backdrop.h"

namespace engine::render {
namespace {

// Each outline point stands as a foot below the horizon, hazed towards its
// colour, and a top at its height in the layer's own colour; the far layer
// goes first so the near one covers it.
TEST(BackdropStrip, StandsEachPointOnTheHorizonAtItsHeight) {
    Backdrop land;
    land.farOutline = {0, 5, 90, 5, 360, 5};
    land.farColor = {0.5f, 0.5f, 0.5f, 1};
    land.nearOutline = {0, 2, 360, 3};
    land.nearColor = {0, 0, 0, 1};
    land.haze = 0.5f;
    const glm::vec3 horizon(1, 1, 1);
    BackdropStrip strip;
    BuildBackdropStrip(land, horizon, 100, strip);
    ASSERT_EQ(strip.farCount, 6);
    ASSERT_EQ(strip.nearCount, 4);
    ASSERT_EQ(strip.vertices.size(), 10u);
    const ColouredVertex& foot = strip.vertices[2];  // azimuth 90: world +X
    const ColouredVertex& top = strip.vertices[3];
    EXPECT_NEAR(foot.position.y, -100 * std::sin(glm::radians(kBackdropFoot)), 1e-3);
    EXPECT_NEAR(top.position.y, 100 * std::sin(glm::radians(5.0f)), 1e-3);
    EXPECT_GT(top.position.x, 99);
    EXPECT_NEAR(glm::length(top.position), 100, 1e-3);
    EXPECT_EQ(glm::vec3(top.color), glm::vec3(0.5f));
    EXPECT_EQ(glm::vec3(foot.color), glm::vec3(0.75f));
    EXPECT_EQ(glm::vec3(strip.vertices[7].color), glm::vec3(0));  // the near layer's first top

    // The strips know what they were made from: a changed outline or horizon makes them again.
    EXPECT_TRUE(strip.MadeFrom(land, horizon));
    EXPECT_FALSE(strip.MadeFrom(land, {0.9f, 1, 1}));
    land.nearOutline[1] = 2.5f;
    EXPECT_FALSE(strip.MadeFrom(land, horizon));
}

}  // namespace
}  // namespace engine::render
