// Ray casts: the nearest solid collider on a layer of the mask. Triggers are
// never hit, nor a collider the ray starts inside.
#include <cmath>

#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

struct NearestHit : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    btVector3 from;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() != kColliderObject) return o->getUserIndex() == kBodyObject;
        auto* c = static_cast<const Collider::Impl*>(o->getUserPointer());
        return !c->trigger && mask.Contains(c->owner.node().layer);
    }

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
};

}  // namespace

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                           RaycastHit* hit) {
    float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance > 0)) return false;
    if (!std::isfinite(maxDistance)) maxDistance = 1e5f;
    impl_->SyncDirty();  // the game may have shifted nodes since the step
    glm::vec3 dir = direction / len;
    NearestHit cb;
    cb.mask = mask;
    cb.from = ToBt(origin);
    btVector3 to = ToBt(origin + dir * maxDistance);
    impl_->world.rayTest(cb.from, to, cb);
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
