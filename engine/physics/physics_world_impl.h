#pragma once
// The Bullet world behind a PhysicsWorld, and the bookkeeping around it:
// which bodies and colliders are in, which moved since the last step, which
// pairs touch and which are ignored.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/static_grid.h"
#include "engine/physics/trigger_contact.h"

namespace engine {

// A touching pair of colliders, by id (the smaller first).
struct ContactKey {
    uint32_t a = 0, b = 0;
    auto operator<=>(const ContactKey&) const = default;
};
inline ContactKey MakeKey(uint32_t x, uint32_t y) {
    return x < y ? ContactKey{x, y} : ContactKey{y, x};
}

// A contact seen after a step, waiting for dispatch.
struct ContactEvent {
    enum Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
    std::weak_ptr<Component> self, other;  // colliders
    glm::vec3 point{0}, normal{0};         // normal out of `other`, towards `self`
};

// Bullet keeps pools of contact manifolds and pair algorithms, 4096 of each
// unless told otherwise: some 4 MB for a scene with a few dozen pairs. A race
// needs a few hundred at most; past the pools Bullet allocates as it goes.
inline btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

struct PhysicsWorld::Impl : btOverlapFilterCallback {
    explicit Impl(PhysicsWorld& owner);
    ~Impl() override;

    // Pair filter: groups, one body's own colliders, ignored pairs.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

    // Membership.
    void AddBody(Rigidbody::Impl& b);
    void RemoveBody(Rigidbody::Impl& b, bool nodeAlive = true);
    void ReaddBody(Rigidbody::Impl& b);  // after a change of kind (kinematic) or shape
    void AddCollider(Collider::Impl& c);
    void RemoveCollider(Collider::Impl& c, bool nodeAlive = true);
    // Puts a collider where it belongs now: a child of its body, or its own object.
    void Link(Collider::Impl& c);
    void Unlink(Collider::Impl& c);
    void RebuildBodyShape(Rigidbody::Impl& b);
    // The layers rays may find a body on (every body's at each step).
    void RefreshRayLayers(Rigidbody::Impl& b);
    void RefreshRayLayers();
    // Files a static solid collider in the grid under its broadphase bounds.
    void FileStatic(Collider::Impl& c);
    void ApplyGravity(Rigidbody::Impl& b) const;

    // Transforms.
    void MarkDirty(Rigidbody::Impl& b);
    void MarkDirty(Collider::Impl& c);
    void SyncDirty();  // node -> Bullet, before a step
    void SyncDirtyBodies();
    void SyncDirtyColliders();  // also before a ray cast
    void WriteBack();           // Bullet -> node for dynamic bodies, after a step

    // Contacts.
    void CollectContacts();
    void Dispatch();
    void ForgetPairs(uint32_t id);  // touching pairs, without exit callbacks
    void ForgetIgnored(uint32_t id);

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    // Capsule-box pairs with a trigger side get the closed-form test.
    TriggerContactCreateFunc capsuleBoxContacts{
        config.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE)};
    TriggerContactCreateFunc boxCapsuleContacts{
        config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE)};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    glm::vec3 gravity{0, -9.81f, 0};

    std::vector<Rigidbody::Impl*> bodies;  // in the world
    // In the order they came; a removed one leaves a hole (null) until holes
    // are half the list, so a course of thousands leaves in time near its size.
    std::vector<Collider::Impl*> colliders;
    size_t colliderHoles = 0;
    StaticGrid statics;          // static solid colliders, for rays
    uint32_t bodyRayLayers = 0;  // every body's rayLayers together
    std::vector<Rigidbody::Impl*> dirtyBodies;
    std::vector<Collider::Impl*> dirtyColliders;
    const Rigidbody::Impl* writingBack = nullptr;  // its node moves are ours, not the game's
    int staticAdded = 0;                           // since the step last rebalanced the tree
    int addedSinceLoadBalance = 0;                 // shapes linked since the last rebalance in Link

    std::vector<ContactKey> ignored;  // sorted
    struct Seen {
        ContactKey key;
        Collider* a;
        Collider* b;
        bool trigger;
        bool close;               // within touching distance, not only near
        glm::vec3 point, normal;  // normal out of b towards a
        int order;                // found order: the first point of a pair wins
    };
    // Pairs touching after the last step, sorted by key. Every collider named
    // here is in the world: leaving it drops its pairs.
    std::vector<Seen> touching, seen, next;
    std::vector<ContactEvent> events, dispatching;
    std::vector<std::shared_ptr<Component>> recipients;
    std::vector<Collider*> colliderScratch;
};

}  // namespace engine
