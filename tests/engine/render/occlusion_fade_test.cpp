// What fades to keep the camera's focus in sight, on the shapes of the race:
// a runner 6.5 behind and 4.5 below the camera, with its floor, the walls it
// runs along and the things that come between.
#include "engine/render/occlusion_fade.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

constexpr glm::vec3 kEye{0, 5.4f, -6.5f};
constexpr glm::vec3 kRunner{0, 0.9f, 0};

// A unit box scaled to `size` around `centre`, as the course's pieces are placed.
WorldBox Box(glm::vec3 centre, glm::vec3 size) {
    glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), centre), size);
    return WorldBox::From(model, glm::vec3(-0.5f), glm::vec3(0.5f));
}

float AlphaAfter(OcclusionFade& fade, const WorldBox& box, int frames) {
    float alpha = 1;
    for (int i = 0; i < frames; ++i) {
        fade.BeginFrame(kEye, &kRunner, 1.0f / 60);
        alpha = fade.Fade(&box, box, box.centre, glm::length(box.half)).alpha;
        fade.EndFrame();
    }
    return alpha;
}

struct PieceCase {
    const char* name;
    glm::vec3 centre, size;
    bool inTheWay;
};

class OcclusionFadePieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(OcclusionFadePieces, FadeOnlyWhileInTheWay) {
    OcclusionFade fade;
    WorldBox box = Box(GetParam().centre, GetParam().size);
    float alpha = AlphaAfter(fade, box, 60);
    if (GetParam().inTheWay)
        EXPECT_FLOAT_EQ(alpha, fade.blockingAlpha);
    else
        EXPECT_FLOAT_EQ(alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Race, OcclusionFadePieces,
    ::testing::Values(
        // The platform under the runner, and the long walls of a wall run beside
        // it and the camera.
        PieceCase{"Floor", {0, -0.5f, 0}, {10, 1, 40}, false},
        PieceCase{"WallRunWallBeside", {0.85f, 1, 0}, {0.3f, 10, 14}, false},
        PieceCase{"WallRunWallOtherSide", {-0.85f, 1, 0}, {0.3f, 10, 14}, false},
        PieceCase{"RivalBehindTheRunner", {0, 0.9f, 2}, {0.8f, 1.8f, 0.8f}, false},
        // A rival just behind the runner, a gate's banner overhead, a deck's face.
        PieceCase{"RivalBetween", {0.2f, 1.5f, -2}, {0.8f, 1.8f, 0.8f}, true},
        PieceCase{"BannerOverhead", {0, 4.3f, -4.5f}, {10.7f, 0.35f, 0.3f}, true},
        PieceCase{"DeckFace", {0, 1.5f, -3}, {10, 3, 2}, true}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(OcclusionFade, FadesOverTimeAndComesBack) {
    OcclusionFade fade;
    WorldBox rival = Box({0, 1.5f, -2}, {0.8f, 1.8f, 0.8f});
    // Five steps a second: a tenth of a second takes half of it away.
    EXPECT_NEAR(AlphaAfter(fade, rival, 6), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(AlphaAfter(fade, rival, 30), fade.blockingAlpha);

    // Out of the way again: it returns as smoothly and is then forgotten.
    WorldBox moved = Box({4, 1.5f, -2}, {0.8f, 1.8f, 0.8f});
    float alpha = 0;
    fade.BeginFrame(kEye, &kRunner, 0.1f);
    alpha = fade.Fade(&rival, moved, moved.centre, glm::length(moved.half)).alpha;
    fade.EndFrame();
    EXPECT_NEAR(alpha, fade.blockingAlpha + 0.5f, 1e-5f);
    for (int i = 0; i < 10; ++i) {
        fade.BeginFrame(kEye, &kRunner, 0.1f);
        alpha = fade.Fade(&rival, moved, moved.centre, glm::length(moved.half)).alpha;
        fade.EndFrame();
    }
    EXPECT_FLOAT_EQ(alpha, 1);
}

// A runner of the pack nearer the camera than the focus, beside the sight
// line, thins to the crowd's alpha; the same box as a prop, or a figure
// beside or behind the focus, stays whole.
TEST(OcclusionFade, FiguresInFrontOfTheFocusThinOut) {
    OcclusionFade fade;
    const glm::vec3 runner = kRunner;
    auto settled = [&](glm::vec3 at, bool figure) {
        WorldBox box = Box(at, {0.8f, 1.8f, 0.8f});
        float alpha = 1;
        for (int i = 0; i < 30; ++i) {
            fade.BeginFrame(kEye, &runner, 0.1f);
            alpha = fade.Fade(&fade, box, box.centre, glm::length(box.half), figure).alpha;
            fade.EndFrame();
        }
        return alpha;
    };
    const glm::vec3 inFront = runner + glm::vec3(2.5f, 0, -2.5f);
    EXPECT_FLOAT_EQ(settled(inFront, true), fade.crowdAlpha);
    EXPECT_FLOAT_EQ(settled(inFront, false), 1) << "props keep the near fade only";
    EXPECT_FLOAT_EQ(settled(runner + glm::vec3(2.5f, 0, 0), true), 1) << "beside the focus";
    EXPECT_FLOAT_EQ(settled(runner + glm::vec3(1, 0, 3), true), 1) << "ahead of the focus";
}

TEST(OcclusionFade, WithoutAFocusNothingIsInTheWay) {
    OcclusionFade fade;
    WorldBox rival = Box({0.2f, 1.5f, -2}, {0.8f, 1.8f, 0.8f});
    fade.BeginFrame(kEye, nullptr, 1);
    EXPECT_FLOAT_EQ(fade.Fade(&rival, rival, rival.centre, 1.3f).alpha, 1);
}

TEST(OcclusionFade, WhatComesCloseToTheCameraIsMarkedForTheNearFade) {
    OcclusionFade fade;
    auto nearAt = [&](float gap) {
        // A long wall beside the camera, `gap` from its nearest face.
        WorldBox wall = Box(kEye + glm::vec3(0.15f + gap, 0, 0), {0.3f, 10, 14});
        fade.BeginFrame(kEye, &kRunner, 0);
        OcclusionFade::MeshFade f = fade.Fade(&wall, wall, wall.centre, glm::length(wall.half));
        fade.EndFrame();
        // Only its pixels fade, by their depth: the mesh as a whole keeps its alpha.
        EXPECT_FLOAT_EQ(f.alpha, 1);
        return f.nearCamera;
    };
    EXPECT_TRUE(nearAt(0.2f));
    EXPECT_TRUE(nearAt(fade.nearFadeEnd - 0.01f));
    EXPECT_FALSE(nearAt(fade.nearFadeEnd + 0.01f));
    EXPECT_FALSE(nearAt(5));
}

TEST(WorldBox, FollowsRotationAndScale) {
    glm::mat4 model = glm::rotate(glm::translate(glm::mat4(1), {3, 0, 0}), glm::radians(90.0f),
                                  glm::vec3(0, 1, 0));
    model = glm::scale(model, {4, 1, 1});  // long along its own x, which now runs along world z
    WorldBox box = WorldBox::From(model, glm::vec3(-0.5f), glm::vec3(0.5f));
    EXPECT_NEAR(box.DistanceTo({3, 0, 1.9f}), 0, 1e-5f);
    EXPECT_NEAR(box.DistanceTo({3, 0, 3}), 1, 1e-5f);
    EXPECT_NEAR(box.DistanceTo({5, 0, 0}), 1.5f, 1e-5f);
    EXPECT_TRUE(box.MeetsSegment({3, 5, 1.5f}, {3, -5, 1.5f}, 0));
    EXPECT_FALSE(box.MeetsSegment({1, 5, 0}, {1, -5, 0}, 0.4f));
    EXPECT_TRUE(box.MeetsSegment({1, 5, 0}, {1, -5, 0}, 1.6f));
    // A segment that ends short of the box does not meet it.
    EXPECT_FALSE(box.MeetsSegment({3, 0, -6}, {3, 0, -2.5f}, 0));
    // Its nearest corner along a view: the long side's end looking down +z,
    // the turned box's corner looking along a diagonal.
    EXPECT_NEAR(box.NearestAlong({3, 0, -10}, {0, 0, 1}), 8, 1e-5f);
    const glm::vec3 diagonal = glm::normalize(glm::vec3(1, 0, 1));
    EXPECT_NEAR(box.NearestAlong({0, 0, 0}, diagonal), glm::dot(glm::vec3(2.5f, 0, -2), diagonal),
                1e-5f);
}

}  // namespace
}  // namespace engine::render
