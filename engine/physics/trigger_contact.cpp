/*
 * Handles capsule-box pairs in which at least one side is a trigger, and passes solid pairs on to
 * the algorithm Bullet would have used. The create function chooses when Bullet sets up a pair;
 * the algorithm it makes then measures the two shapes on every pass and reports a single contact
 * point. The measurement is a golden-section search along the capsule's segment, with a separate
 * case for a segment that reaches inside the box.
 */
#include "engine/physics/trigger_contact.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool IsTrigger(const btCollisionObjectWrapper* w) {
    return !w->getCollisionObject()->hasContactResponse();
}

// Distance from a point to the box of half extents c about the origin, with
// the point on the box.
btScalar PointBox(const btVector3& p, const btVector3& c, btVector3& onBox) {
    // Clamping leaves a point inside the box where it is, at distance 0. For half extents (1, 1,
    // 1), the point (3, 0.5, 0) lands on (1, 0.5, 0) at distance 2.
    onBox = btVector3(std::clamp(p.x(), -c.x(), c.x()), std::clamp(p.y(), -c.y(), c.y()),
                      std::clamp(p.z(), -c.z(), c.z()));
    return (p - onBox).length();
}

class TriggerContactAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    TriggerContactAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                            const btCollisionObjectWrapper* body0,
                            const btCollisionObjectWrapper* body1)
        : btActivatingCollisionAlgorithm(ci, body0, body1), manifold_(ci.m_manifold) {}
    ~TriggerContactAlgorithm() override {
        // A manifold passed in through the construction info belongs to whoever passed it, so only
        // one made here is released.
        if (own_ && manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        if (!manifold_) {
            manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(),
                                                     body1->getCollisionObject());
            own_ = true;
        }
        // The result must have its manifold before addContactPoint, which writes into it.
        result->setPersistentManifold(manifold_);
        const bool capsuleFirst =
            body0->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
        const btCollisionObjectWrapper* cap = capsuleFirst ? body0 : body1;
        const btCollisionObjectWrapper* box = capsuleFirst ? body1 : body0;
        CapsuleBoxDistance d = MeasureCapsuleBox(
            *static_cast<const btCapsuleShape*>(cap->getCollisionShape()), cap->getWorldTransform(),
            *static_cast<const btBoxShape*>(box->getCollisionShape()), box->getWorldTransform());
        // The manifold's B is the second object: its point, and the normal out of it.
        if (!capsuleFirst) {
            // Here the capsule is B, so its surface point is found by going `distance` along the
            // normal. Box point (0, 1, 0), normal (0, 1, 0) and distance 0.2 give the point (0,
            // 1.2, 0) with normal (0, -1, 0).
            result->addContactPoint(d.normalOutOfBox * -1,
                                    d.pointOnBox + d.normalOutOfBox * d.distance, d.distance);
        } else {
            result->addContactPoint(d.normalOutOfBox, d.pointOnBox, d.distance);
        }
        // Drops stored points that have since moved apart. A borrowed manifold is left for its
        // owner to refresh.
        if (own_) result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;  // triggers never need continuous collision
    }

    void getAllContactManifolds(btManifoldArray& out) override {
        // A borrowed manifold is left out, as its owner accounts for it.
        if (manifold_ && own_) out.push_back(manifold_);
    }

  private:
    btPersistentManifold* manifold_;
    bool own_ = false;
};

}  // namespace

btCollisionAlgorithm* TriggerContactCreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // Decided once, when the algorithm is created: Bullet keeps it while the pair lasts, so a
    // later change of the trigger flag does not switch an existing pair over.
    if (!IsTrigger(body0) && !IsTrigger(body1))
        return solid_->CreateCollisionAlgorithm(ci, body0, body1);
    // The memory comes from the dispatcher, which also takes it back, so the object is built in
    // place and must not be deleted.
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerContactAlgorithm));
    return new (mem) TriggerContactAlgorithm(ci, body0, body1);
}

CapsuleBoxDistance MeasureCapsuleBox(const btCapsuleShape& capsule, const btTransform& capsulePose,
                                     const btBoxShape& box, const btTransform& boxPose) {
    // Bullet measures between the cores (the capsule's segment, the box shrunk
    // by its margin) and takes both margins off.
    const btScalar boxMargin = box.getMargin();
    const btVector3 core = box.getHalfExtentsWithoutMargin();
    const btScalar radius = capsule.getRadius();
    const int up = capsule.getUpAxis();
    btVector3 half(0, 0, 0);
    // Bullet's half height leaves out the round caps, so -half and half are the ends of the
    // segment.
    half[up] = capsule.getHalfHeight();
    const btTransform toBox = boxPose.inverseTimes(capsulePose);
    const btVector3 a = toBox * -half, b = toBox * half;

    // The distance to a convex box along the segment is convex in t.
    auto at = [&](btScalar t, btVector3& onBox) { return PointBox(a + (b - a) * t, core, onBox); };
    btScalar lo = 0, hi = 1;
    btVector3 scratch;
    constexpr btScalar kGolden = 0.6180339887f;
    btScalar x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    btScalar f1 = at(x1, scratch), f2 = at(x2, scratch);
    // Each round keeps 0.618 of the interval and reuses one inner sample, so it costs one new
    // measurement. Getting from 1 down to 1e-7 takes about 34 rounds; the cap ends the loop should
    // rounding stall it.
    for (int i = 0; i < 48 && hi - lo > 1e-7f; ++i) {
        // By convexity the far end beyond the worse sample cannot hold a smaller value. On a tie
        // the minimum lies between the samples, so either end may go.
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = at(x1, scratch);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = at(x2, scratch);
        }
    }
    btScalar best = 0.5f * (lo + hi);
    btVector3 onBox;
    btScalar gap = at(best, onBox);
    // The search only closes in on t = 0 and t = 1 without sampling them, so a minimum at an end
    // is measured exactly here.
    for (btScalar end : {btScalar(0), btScalar(1)}) {
        btVector3 q;
        btScalar g = at(end, q);
        if (g < gap) {
            gap = g;
            best = end;
            onBox = q;
        }
    }

    CapsuleBoxDistance r;
    const btVector3 p = a + (b - a) * best;
    if (gap > 0) {
        const btVector3 n = (p - onBox) / gap;
        // Below zero when the shapes overlap. A gap of 0.5 with radius 0.3 and margin 0.04 leaves
        // 0.16; a gap of 0.2 gives -0.14.
        r.distance = gap - radius - boxMargin;
        r.pointOnBox = boxPose * (onBox + n * boxMargin);
        r.normalOutOfBox = boxPose.getBasis() * n;
        return r;
    }
    // The segment reaches into the core: out through the nearest face of the
    // deepest of its points.
    btScalar depth = -1;
    int axis = 0;
    btScalar side = 1;
    for (const btVector3& q : {p, a, b, (a + b) * 0.5f}) {
        btScalar face = BT_LARGE_FLOAT;
        int faceAxis = 0;
        bool in = true;
        for (int i = 0; i < 3; ++i) {
            // Room left to the nearer face on this axis, negative outside. With core (1, 2, 1),
            // the point (0.7, 0, 0) has 0.3, 2 and 1, so it leaves through +x at depth 0.3.
            btScalar inside = core[i] - std::abs(q[i]);
            if (inside < 0) in = false;
            if (inside < face) {
                face = inside;
                faceAxis = i;
            }
        }
        if (in && face > depth) {
            depth = face;
            axis = faceAxis;
            side = q[faceAxis] < 0 ? -1 : 1;
            onBox = q;
        }
    }
    if (depth < 0) depth = 0;  // on the core's surface
    btVector3 n(0, 0, 0);
    n[axis] = side;
    btVector3 surface = onBox;
    // Only the exit axis changes, which moves the point straight out to the full box, margin
    // included. In the example above, with margin 0.04 and radius 0.3, x becomes 1.04 and the
    // distance -0.64.
    surface[axis] = side * (core[axis] + boxMargin);
    r.distance = -depth - radius - boxMargin;
    r.pointOnBox = boxPose * surface;
    r.normalOutOfBox = boxPose.getBasis() * n;
    return r;
}

}  // namespace engine
