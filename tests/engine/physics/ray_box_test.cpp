// The exact ray-box test answers on its own only where Bullet's ray test is
// sure to give the same answer: thousands of random segments near boxes of
// several shapes and turns, each also put through Bullet's own ray cast (its
// bounds test, then the shape).
#include "engine/physics/ray_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using engine::RayBoxHit;
using engine::SurelyHitsBox;

struct BoxCase {
    const char* name;
    btVector3 half;
    btQuaternion turn;
    float margin;
};

class RayBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(RayBoxTest, SureHitsAreBulletHits) {
    const BoxCase& c = GetParam();
    btBoxShape shape(c.half);
    shape.setMargin(c.margin);
    const btVector3 half = shape.getHalfExtentsWithMargin();
    btCollisionObject object;
    object.setCollisionShape(&shape);
    const btTransform pose(c.turn, btVector3(3, -1, 7));
    object.setWorldTransform(pose);
    btVector3 boundsMin, boundsMax;
    shape.getAabb(pose, boundsMin, boundsMax);

    std::mt19937 rng(42);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::uniform_real_distribution<float> length(0.05f, 2.0f);
    const btScalar reach = half.length() + 1;
    int bulletHits = 0, sure = 0;
    for (int i = 0; i < 20000; ++i) {
        // Starts around the box, many of them near a face, pointing anywhere.
        btVector3 local(unit(rng) * reach, unit(rng) * reach, unit(rng) * reach);
        if (i % 2) local[i % 3] = (unit(rng) > 0 ? 1 : -1) * (half[i % 3] + 0.3f * unit(rng));
        btVector3 dir(unit(rng), unit(rng), unit(rng));
        if (i % 3 == 0) dir = -local;  // straight at the box
        if (dir.length2() < 1e-6f) continue;
        const btVector3 from = pose * local;
        const btVector3 to = from + pose.getBasis() * dir.normalized() * length(rng);
        const bool inside = std::abs(local.x()) <= half.x() && std::abs(local.y()) <= half.y() &&
                            std::abs(local.z()) <= half.z();
        if (inside) continue;  // rays never hit what they start in

        // Bullet's ray cast: the segment against the bounds, then the shape.
        const btVector3 ray = to - from;
        btVector3 inverse;
        unsigned signs[3];
        for (int k = 0; k < 3; ++k) {
            inverse[k] = ray.normalized()[k] == 0 ? BT_LARGE_FLOAT : 1 / ray.normalized()[k];
            signs[k] = inverse[k] < 0;
        }
        btVector3 bounds[2] = {boundsMin, boundsMax};
        btScalar tmin = 1;
        bool hits = false;
        if (btRayAabb2(from, inverse, signs, bounds, tmin, 0, ray.length())) {
            btCollisionWorld::ClosestRayResultCallback bullet(from, to);
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to), &object,
                                            &shape, pose, bullet);
            hits = bullet.hasHit();
        }
        bulletHits += hits;

        RayBoxHit hit;
        if (!SurelyHitsBox(pose, half, from, to, hit)) continue;
        ++sure;
        SCOPED_TRACE(testing::Message() << "segment " << i);
        ASSERT_TRUE(hits);
        // The exact entry point lies on a face.
        const btVector3 out = pose.invXform(from + ray * hit.fraction).absolute() - half;
        EXPECT_NEAR(std::max({out.x(), out.y(), out.z()}), 0, 1e-3f);
        EXPECT_NEAR(hit.normal.length(), 1, 1e-4f);
        EXPECT_LT(hit.normal.dot(ray), 0);
    }
    // Most of Bullet's hits need no help from Bullet: that is the point of it.
    EXPECT_GT(sure, bulletHits / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, RayBoxTest,
    ::testing::Values(
        BoxCase{"Platform", {5, 0.5f, 12.5f}, btQuaternion::getIdentity(), 0.04f},
        BoxCase{"TurnedWall", {0.25f, 2, 5}, btQuaternion(btVector3(0, 1, 0), 0.6f), 0.04f},
        BoxCase{"TiltedBar",
                {1.5f, 0.1f, 0.1f},
                btQuaternion(btVector3(1, 1, 0).normalized(), 0.4f),
                0.05f},
        BoxCase{"SmallCube", {0.03f, 0.03f, 0.03f}, btQuaternion::getIdentity(), 0.015f}),
    [](const ::testing::TestParamInfo<BoxCase>& p) { return std::string(p.param.name); });

}  // namespace
