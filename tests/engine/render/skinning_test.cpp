#include "engine/render/skinning.h"

#include <gtest/gtest.h>

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

namespace engine::render {
namespace {

// Three rows of each joint's affine matrix, as the skinned pass gathers them.
std::vector<glm::vec4> Rows(const std::vector<glm::mat4>& joints) {
    std::vector<glm::vec4> rows;
    for (const glm::mat4& m : joints)
        for (int r = 0; r < 3; ++r) rows.emplace_back(m[0][r], m[1][r], m[2][r], m[3][r]);
    return rows;
}

const glm::mat4 kLifted = glm::translate(glm::mat4(1), glm::vec3(0, 2, 0));
// A quarter turn about Y, then moved along X.
const glm::mat4 kTurned = glm::translate(glm::mat4(1), glm::vec3(4, 0, 0)) *
                          glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(0, 1, 0));

struct BendCase {
    const char* name;
    glm::u8vec4 joints;
    glm::vec4 weights;
    glm::vec3 position, normal;  // where the vertex at (1, 0, 0) facing +X ends up
};

class SkinVerticesTest : public ::testing::TestWithParam<BendCase> {};

TEST_P(SkinVerticesTest, FollowsItsJointsByTheirWeights) {
    const BendCase& c = GetParam();
    // Joint 0 stays, joint 1 lifts, joint 2 turns.
    const std::vector<glm::vec4> rows = Rows({glm::mat4(1), kLifted, kTurned});
    const SkinSource in{{1, 0, 0}, {1, 0, 0}, {0.25f, 0.75f}, c.joints, c.weights};
    Vertex out{};
    SkinVertices(&in, 1, rows.data(), 3, &out);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(out.position[i], c.position[i], 1e-5f) << "position " << i;
        EXPECT_NEAR(out.normal[i], c.normal[i], 1e-5f) << "normal " << i;
    }
    EXPECT_EQ(out.uv, glm::vec2(0.25f, 0.75f));
}

INSTANTIATE_TEST_SUITE_P(
    Joints, SkinVerticesTest,
    ::testing::Values(
        BendCase{"OneJointMovesIt", {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 2, 0}, {1, 0, 0}},
        // A quarter turn about Y takes +X to -Z; the turn moves normals, the move does not.
        BendCase{"OneJointTurnsItAndItsNormal", {2, 0, 0, 0}, {1, 0, 0, 0}, {4, 0, -1}, {0, 0, -1}},
        BendCase{"TwoJointsBlend", {0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}, {1, 1, 0}, {1, 0, 0}},
        // Weights past the first count only above zero, as in the vertex shader.
        BendCase{"ZeroWeightsAreSkipped", {1, 2, 2, 2}, {1, 0, 0, 0}, {1, 2, 0}, {1, 0, 0}},
        // A joint the skeleton does not have falls back to the first.
        BendCase{
            "AJointPastTheSkeletonIsTheFirst", {7, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0}, {1, 0, 0}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(SkinVertices, BendsEveryVertexByItsOwnJoints) {
    const std::vector<glm::vec4> rows = Rows({kLifted, kTurned});
    const std::array<SkinSource, 2> in{
        {{{0, 0, 1}, {0, 1, 0}, {0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}},
         {{0, 0, 1}, {0, 1, 0}, {1, 1}, {1, 0, 0, 0}, {1, 0, 0, 0}}}};
    std::array<Vertex, 2> out{};
    SkinVertices(in.data(), in.size(), rows.data(), 2, out.data());
    EXPECT_EQ(out[0].position, glm::vec3(0, 2, 1));
    EXPECT_NEAR(out[1].position.x, 5, 1e-5f);  // +Z turned to +X, then moved along X
    EXPECT_NEAR(out[1].position.z, 0, 1e-5f);
    EXPECT_EQ(out[1].uv, glm::vec2(1, 1));
}

}  // namespace
}  // namespace engine::render
