// Which bands of the sky's strip the frame draws: those that look at or
// above the horizon, for cameras as the game points them and as it never should.
#include <gtest/gtest.h>

#include "engine/fx/mesh_renderer.h"
#include "engine/render/sky_pass.h"

namespace engine::render {
namespace {

constexpr int kBands = 24;

struct Pose {
    const char* name;
    glm::vec3 forward, up;
    int first, last;  // the bands expected; first > last: none
};

SkyBands BandsFor(const Pose& pose) {
    const Camera camera;
    const glm::mat4 viewProjection =
        camera.ProjectionMatrix(16.0f / 9) *
        Camera::View({0, 6, -12}, glm::normalize(pose.forward), glm::normalize(pose.up));
    return BandsAboveHorizon(glm::inverse(viewProjection), kBands);
}

class SkyBandsTest : public ::testing::TestWithParam<Pose> {};

TEST_P(SkyBandsTest, DrawsTheBandsThatLookUp) {
    const Pose& pose = GetParam();
    const SkyBands bands = BandsFor(pose);
    if (pose.first > pose.last) {
        EXPECT_TRUE(bands.empty()) << bands.first << ".." << bands.last;
        return;
    }
    EXPECT_EQ(bands.first, pose.first);
    EXPECT_EQ(bands.last, pose.last);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, SkyBandsTest,
    ::testing::Values(
        // Nearly level, a little up: the horizon lies just below the middle
        // row, and the band under that row still blends towards the band above.
        Pose{"Level", {0, 0.02f, 1}, {0, 1, 0}, kBands / 2 - 1, kBands - 1},
        Pose{"StraightUp", {0, 1, 0.001f}, {0, 0, -1}, 0, kBands - 1},
        Pose{"StraightDown", {0, -1, 0.001f}, {0, 0, 1}, 0, -1},
        // Upside down, the sky fills the lower half.
        Pose{"UpsideDown", {0, 0.02f, 1}, {0, -1, 0}, 0, kBands / 2}),
    [](const ::testing::TestParamInfo<Pose>& param) { return std::string(param.param.name); });

TEST(SkyBands, TheRaceCameraLeavesOutTheScreenBelowTheHorizon) {
    // Looking down at the runner as the race's camera does: the horizon sits
    // high, and every band that looks up is kept.
    const SkyBands bands = BandsFor({"Race", {0, -0.35f, 1}, {0, 1, 0}, 0, 0});
    ASSERT_FALSE(bands.empty());
    EXPECT_GT(bands.first, kBands / 2);
    EXPECT_EQ(bands.last, kBands - 1);
}

TEST(SkyBands, ATiltedHorizonKeepsEveryBandItCrosses) {
    // Rolled about the view axis, the horizon crosses the screen corner to
    // corner, so its lowest end sets the first band.
    const SkyBands level = BandsFor({"Level", {0, 0.02f, 1}, {0, 1, 0}, 0, 0});
    const SkyBands rolled = BandsFor({"Rolled", {0, 0.02f, 1}, {0.5f, 1, 0}, 0, 0});
    EXPECT_LT(rolled.first, level.first);
    EXPECT_EQ(rolled.last, kBands - 1);
}

}  // namespace
}  // namespace engine::render
