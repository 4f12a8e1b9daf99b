#pragma once
// Contacts of a capsule with a box trigger (and a box with a capsule
// trigger). A trigger only asks whether the two touch, yet Bullet's general
// convex test runs GJK, and EPA as well once a runner is inside a checkpoint's
// volume, every step for every runner in one: most of a race's collision time.
// This pair test finds the same distance in closed form, and keeps its
// contact manifold exactly as Bullet's own algorithm would (made at the first
// test, released with the pair), so the order of the other contacts, and with
// it the solver's results, stay as they were. Solid pairs keep Bullet's test.
#include <btBulletCollisionCommon.h>

namespace engine {

class TriggerContactCreateFunc : public btCollisionAlgorithmCreateFunc {
  public:
    // `solid` makes the algorithm for pairs where neither side is a trigger.
    explicit TriggerContactCreateFunc(btCollisionAlgorithmCreateFunc* solid) : solid_(solid) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;

  private:
    btCollisionAlgorithmCreateFunc* solid_;
};

// The signed distance between a capsule and a box as Bullet's convex test
// reports it (the box's edges rounded by its margin), with the closest point
// on the box and the normal out of the box, in world space. Negative inside.
struct CapsuleBoxDistance {
    btScalar distance = 0;
    btVector3 pointOnBox{0, 0, 0};
    btVector3 normalOutOfBox{0, 1, 0};
};
CapsuleBoxDistance MeasureCapsuleBox(const btCapsuleShape& capsule, const btTransform& capsulePose,
                                     const btBoxShape& box, const btTransform& boxPose);

}  // namespace engine
