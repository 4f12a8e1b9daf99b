// Ray casts: the nearest solid collider on a layer of the mask. Triggers are
// never hit, nor a collider the ray starts inside.
//
// The runners cast a handful of short rays every step, so the candidates come
// from our own bookkeeping rather than Bullet's whole-broadphase walk: the
// static grid for the course, and only the bodies with a collider on a layer
// of the mask (a runner's rays never test its own capsule). Each candidate
// then meets the same two tests Bullet's own ray cast applies, its broadphase
// leaf bounds and the shape, so a ray finds exactly what Bullet would.
#include <cmath>

#include "engine/physics/physics_world_impl.h"
#include "engine/physics/ray_box.h"

namespace engine {

namespace {

struct NearestHit : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    btVector3 from;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderOf(r.m_collisionObject, child);
        if (!c || c->impl()->trigger || !mask.Contains(c->node().layer) ||
            c->impl()->Contains(from))
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    // A hit worked out without Bullet, on a solid collider of the mask.
    void Take(Collider& c, btScalar fraction, const btVector3& n) {
        if (fraction >= m_closestHitFraction) return;
        m_closestHitFraction = fraction;
        collider = &c;
        normal = n;
    }
};

// One ray as Bullet's broadphase sees it: the slab test against leaf bounds.
struct RaySegment {
    btTransform fromT, toT;
    btVector3 inverseDirection;
    unsigned signs[3];
    btScalar lambdaMax;

    RaySegment(const btVector3& from, const btVector3& to) {
        fromT.setIdentity();
        fromT.setOrigin(from);
        toT.setIdentity();
        toT.setOrigin(to);
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            inverseDirection[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            signs[i] = inverseDirection[i] < 0;
        }
        lambdaMax = dir.dot(to - from);
    }

    bool MeetsLeaf(const btCollisionObject& o) const {
        auto* proxy = static_cast<const btDbvtProxy*>(o.getBroadphaseHandle());
        if (!proxy) return false;
        btVector3 bounds[2] = {proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()};
        btScalar tmin = 1;
        return btRayAabb2(fromT.getOrigin(), inverseDirection, signs, bounds, tmin, 0, lambdaMax);
    }

    void Test(const btCollisionObject& o, NearestHit& cb) const {
        // Nothing can come nearer than a hit at the origin.
        if (cb.m_closestHitFraction == 0 || !MeetsLeaf(o)) return;
        Test(o, o.getWorldTransform(), cb);
    }
    void Test(const btCollisionObject& o, const btTransform& pose, NearestHit& cb) const {
        btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(&o),
                                        o.getCollisionShape(), pose, cb);
    }
};

}  // namespace

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                           RaycastHit* hit) {
    float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance > 0)) return false;
    if (!std::isfinite(maxDistance)) maxDistance = 1e5f;
    Impl& w = *impl_;
    // Colliders shifted by hand since the step go to Bullet now (a rare thing:
    // course pieces seldom move). Bodies the game shifted are tested where their
    // nodes are; Bullet hears of them once, before the next step.
    if (!w.dirtyColliders.empty()) w.SyncDirtyColliders();
    glm::vec3 dir = direction / len;
    NearestHit cb;
    cb.mask = mask;
    cb.from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * maxDistance);
    const RaySegment ray(cb.from, to);

    btVector3 lo = cb.from, hi = cb.from;
    lo.setMin(to);
    hi.setMax(to);
    w.statics.Query(lo, hi, [&](Collider::Impl& c) {
        if (!mask.Contains(c.owner.node().layer) || cb.m_closestHitFraction == 0) return;
        // Bullet's own first test, which most of the grid's neighbours fail.
        if (!ray.MeetsLeaf(*c.object)) return;
        if (c.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            // A sure hit starts outside the box, so it needs no inside test.
            auto& box = static_cast<const btBoxShape&>(*c.shape);
            RayBoxHit sure;
            if (SurelyHitsBox(c.object->getWorldTransform(), box.getHalfExtentsWithMargin(),
                              cb.from, to, sure))
                return cb.Take(c.owner, sure.fraction, sure.normal);
            if (c.Contains(cb.from)) return;  // never hit from inside
        }
        ray.Test(*c.object, c.object->getWorldTransform(), cb);
    });
    if (w.bodyRayLayers & mask.bits)
        for (Rigidbody::Impl* b : w.bodies) {
            if (!(b->rayLayers & mask.bits)) continue;
            if (!b->dirty) {
                ray.Test(*b->body, cb);
            } else if (cb.m_closestHitFraction > 0) {
                // Its broadphase leaf is still where the step left it.
                const Node& n = b->owner.node();
                ray.Test(*b->body, btTransform(ToBt(n.rotation()), ToBt(n.position())), cb);
            }
        }

    if (!cb.collider) return false;
    if (hit) {
        hit->collider = cb.collider;
        hit->distance = cb.m_closestHitFraction * maxDistance;
        hit->point = origin + dir * hit->distance;
        hit->normal = glm::normalize(ToGlm(cb.normal));
    }
    return true;
}

}  // namespace engine
