// The closed-form capsule-box distance that trigger pairs use agrees with
// Bullet's own convex test (GJK, and EPA when they overlap) over many random
// placements: the same distance apart, and overlapping where Bullet says so.
#include "engine/physics/trigger_contact.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

#include <random>

namespace {

// The fixed seed repeats the same placements on each run. Boxes turn only about Y, while capsules
// tilt about a random axis by up to one radian.
TEST(TriggerContact, CapsuleBoxDistanceAgreesWithBullet) {
    btCapsuleShape capsule(0.4f, 1.0f);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    int apart = 0, overlapping = 0;
    for (int i = 0; i < 4000; ++i) {
        btBoxShape box(btVector3(0.3f + 2 * std::abs(unit(rng)), 0.3f + std::abs(unit(rng)),
                                 0.3f + 3 * std::abs(unit(rng))));
        // Gives each box the same margin whatever its size; Bullet keeps the outer extents and
        // shrinks the core to match.
        box.setMargin(0.04f);
        const btTransform boxPose(btQuaternion(btVector3(0, 1, 0), unit(rng)),
                                  btVector3(unit(rng), unit(rng), unit(rng)));
        btVector3 axis(unit(rng), unit(rng), unit(rng));
        if (axis.length2() < 1e-4f) continue;
        // Every fourth capsule stays upright, exactly parallel to the box's Y axis, a case random
        // angles would almost never produce.
        const btTransform capsulePose(
            btQuaternion(axis.normalized(), i % 4 == 0 ? 0 : unit(rng)),
            boxPose.getOrigin() + btVector3(4 * unit(rng), 3 * unit(rng), 5 * unit(rng)));

        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver epa;
        // The EPA solver lets the detector report a negative distance on overlap, which the second
        // branch below relies on.
        btGjkPairDetector gjk(&capsule, &box, &simplex, &epa);
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = capsulePose;
        input.m_transformB = boxPose;
        btPointCollector bullet;
        gjk.getClosestPoints(input, bullet, nullptr);
        if (!bullet.m_hasResult) continue;

        engine::CapsuleBoxDistance mine =
            engine::MeasureCapsuleBox(capsule, capsulePose, box, boxPose);
        SCOPED_TRACE(i);
        // Distances within 0.005 of zero are left out, as rounding could flip their sign. The
        // normals both point from box to capsule, and 0.99 allows about 8 degrees between them.
        if (bullet.m_distance > 0.005f) {
            ++apart;
            EXPECT_NEAR(mine.distance, bullet.m_distance, 1e-3f);
            EXPECT_GT(mine.normalOutOfBox.dot(bullet.m_normalOnBInWorld), 0.99f);
        } else if (bullet.m_distance < -0.005f) {
            ++overlapping;
            // Only the sign is compared here; the depth of an overlap is not held to Bullet's
            // value.
            EXPECT_LT(mine.distance, 0);
        }
    }
    // Both kinds were met often enough to mean something.
    EXPECT_GT(apart, 500);
    EXPECT_GT(overlapping, 200);
}

}  // namespace
