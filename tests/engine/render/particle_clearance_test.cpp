/*
 * Checks how much of a particle's alpha and size is kept at spots on, near and away from a runner,
 * each spot running as its own test against a fresh clearance and one fixed camera.
 */
#include "engine/render/particle_clearance.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

// The camera behind and above a runner whose body stands around the origin.
struct Spot {
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    glm::vec3 position;
    // 1 leaves the particle unthinned; HalfWayOut expects the midpoints between full thinning and
    // none: (0.2 + 1) / 2 = 0.6 and (0.5 + 1) / 2 = 0.75.
    float alpha, size;  // what is kept (within 0.01)
};

class ParticleClearanceSpots : public ::testing::TestWithParam<Spot> {};

TEST_P(ParticleClearanceSpots, ThinsParticlesOnTheRunnerAndItsSightLineOnly) {
    ParticleClearance clearance;
    // OnTheSightLine is half of this camera position, (0, 2.25, -3.25), so moving the camera means
    // moving that spot too.
    clearance.Begin({0, 4.5f, -6.5f}, {0, 0, 0});
    const Spot s = GetParam();
    const ParticleClearance::Thinning keep = clearance.At(s.position);
    EXPECT_NEAR(keep.alpha, s.alpha, 0.01f);
    EXPECT_NEAR(keep.size, s.size, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Spots, ParticleClearanceSpots,
                         ::testing::Values(Spot{"OnTheBody", {0, 0.5f, 0}, 0.2f, 0.5f},
                                           Spot{"AtTheFeet", {0, -0.9f, 0}, 0.2f, 0.5f},
                                           Spot{"HalfWayOut", {0.5f, 0, 0}, 0.6f, 0.75f},
                                           Spot{"OnTheSightLine", {0, 2.25f, -3.25f}, 0.2f, 0.5f},
                                           Spot{"BesideTheRunner", {1.5f, 0, 0}, 1, 1},
                                           Spot{"AboveTheHead", {0, 2.2f, 0.5f}, 1, 1}),
                         [](const ::testing::TestParamInfo<Spot>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace engine::render
