#pragma once
// What the physics sources share: the Bullet side of bodies and colliders, and
// the conversions between GLM and Bullet. Not for game code.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class PhysicsWorld;

inline btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// Broadphase groups. Static shapes never pair with each other, kinematic
// bodies only meet dynamic bodies and triggers.
namespace PhysicsGroup {
constexpr int Dynamic = 1, Static = 2, Kinematic = 4, StaticTrigger = 16, BodyTrigger = 64;
constexpr int All = -1;
}  // namespace PhysicsGroup

// Which kind of impl a Bullet object's user pointer holds.
enum PhysicsObjectKind { kColliderObject = 1, kBodyObject = 2 };

struct Rigidbody::Impl : TransformListener {
    explicit Impl(Rigidbody& owner);
    ~Impl() override;
    void OnNodeMoved() override;
    void ApplyFields();  // the scene-set fields to the Bullet body

    Rigidbody& owner;
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    PhysicsWorld* world = nullptr;  // set while the body is in a world
    bool dirty = false;
    // The field values last given to Bullet: the game may also write the fields directly.
    int appliedConstraints = 0;
    float appliedMass = 1;
    uint32_t rayLayers = 0;  // the layers of its solid colliders, as of the last step
};

struct Collider::Impl : TransformListener {
    explicit Impl(Collider& owner);
    ~Impl() override;
    void OnNodeMoved() override;

    Collider& owner;
    uint32_t id;                    // never reused, so stale pairs cannot alias a new collider
    PhysicsWorld* world = nullptr;  // set while the collider is in a world
    Rigidbody* body = nullptr;      // the body it moves with, when linked to one
    std::unique_ptr<btConvexShape> shape;
    std::unique_ptr<btCollisionObject> object;  // its own object when static or a trigger
    glm::vec3 builtScale{0};                    // the lossy scale `shape` was built for
    btTransform local;  // shape pose relative to its node, centre included (scaled)
    bool dirty = false;
    size_t slot = 0;       // its place in the world's list of colliders
    bool trigger = false;  // isTrigger as it was when linked
    // Its place in the world's static grid (static solid colliders only).
    bool inGrid = false;
    bool gridWide = false;
    int gridCells[4] = {0, 0, 0, 0};  // x0, z0, x1, z1
    uint32_t gridStamp = 0;

    bool ownObject() const { return object != nullptr; }
    // Rebuilds the shape when the node's scale changed; true when it did.
    bool RefreshShape();
    // The world pose of the shape (node pose times the centre offset).
    btTransform WorldPose() const;
    // Whether a world point lies inside the shape.
    bool Contains(const btVector3& p) const;
};

// The collider a Bullet object (and compound child) stands for.
Collider* ColliderOf(const btCollisionObject* o, int childIndex);

}  // namespace engine
