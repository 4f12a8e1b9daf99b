/*
 * Builds the Bullet shape behind a box or capsule from its node's scale and ties the component's
 * life cycle to the physics world. Enabling hands the Impl to the world, which links it as a child
 * of a body's compound or as an object of its own. Later node moves queue it as dirty, and the
 * world brings Bullet up to date when it syncs. ColliderOf leads the other way, from a Bullet
 * object back to the component, through the user index and pointers set while linking.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {
std::atomic<uint32_t> nextColliderId{1};
}

Collider::Impl::Impl(Collider& o) : owner(o), id(nextColliderId++) {
    local.setIdentity();
}

Collider::Impl::~Impl() = default;

void Collider::Impl::OnNodeMoved() {
    if (!world) return;
    // A shape inside a body follows the body; only the game's own moves matter.
    if (!ownObject() && body && world->impl().writingBack == body->impl()) return;
    // Nor does a move of the body's own node shift a shape on that node within
    // the body; only a new scale does.
    if (!ownObject() && body && &body->node() == &owner.node() &&
        glm::abs(owner.node().lossyScale()) == builtScale)
        return;
    world->impl().MarkDirty(*this);
}

bool Collider::Impl::RefreshShape() {
    glm::vec3 s = glm::abs(owner.node().lossyScale());
    if (shape && s == builtScale) return false;
    builtScale = s;
    if (auto* box = dynamic_cast<BoxCollider*>(&owner)) {
        // Bullet wants half extents: a size of 2 under a scale of 3 gives 2 * 3 * 0.5 = 3. The
        // floor keeps a zero size from making a flat box.
        glm::vec3 half = glm::max(glm::abs(box->size) * s * 0.5f, glm::vec3(1e-4f));
        shape = std::make_unique<btBoxShape>(ToBt(half));
        // Bullet keeps the margin inside a box; small boxes need a smaller one.
        shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    } else if (auto* cap = dynamic_cast<CapsuleCollider*>(&owner)) {
        float r = std::max(std::abs(cap->radius) * std::max(s.x, s.z), 1e-4f);
        // With radius 0.5 and height 2 the centres lie 2 - 2 * 0.5 = 1 apart; a height below twice
        // the radius gives 0, which is a sphere.
        float h = std::abs(cap->height) * s.y;
        // Our height runs end to end; Bullet's is the distance between the cap centres.
        shape = std::make_unique<btCapsuleShape>(r, std::max(h - 2 * r, 0.0f));
    } else {
        shape = std::make_unique<btSphereShape>(1e-4f);
    }
    shape->setUserPointer(this);
    local.setIdentity();
    // The offset takes the signed scale, unlike the extents, so a centre of 1 under a scale of -2
    // lands at -2.
    local.setOrigin(ToBt(owner.center * owner.node().lossyScale()));
    return true;
}

btTransform Collider::Impl::WorldPose() const {
    const Node& n = owner.node();
    return btTransform(ToBt(n.rotation()), ToBt(n.position())) * local;
}

bool Collider::Impl::Contains(const btVector3& p) const {
    btTransform pose;
    if (object)
        pose = object->getWorldTransform();
    else
        pose = WorldPose();
    btVector3 q = pose.invXform(p);
    const int type = shape->getShapeType();
    if (type == BOX_SHAPE_PROXYTYPE) {
        btVector3 h = static_cast<const btBoxShape&>(*shape).getHalfExtentsWithMargin();
        return std::abs(q.x()) <= h.x() && std::abs(q.y()) <= h.y() && std::abs(q.z()) <= h.z();
    }
    if (type == CAPSULE_SHAPE_PROXYTYPE) {
        auto& cap = static_cast<const btCapsuleShape&>(*shape);
        float half = cap.getHalfHeight();
        // Nearest point on the capsule's inner segment. With half 0.5 and radius 0.5, the point
        // (0.3, 0.8, 0) clamps to y = 0.5, leaving 0.09 + 0.09 = 0.18 <= 0.25: inside.
        float y = std::clamp(static_cast<float>(q.y()), -half, half);
        return (q - btVector3(0, y, 0)).length2() <= cap.getRadius() * cap.getRadius();
    }
    return false;
}

Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderObject)
        return &static_cast<Collider::Impl*>(o->getUserPointer())->owner;
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* b = static_cast<Rigidbody::Impl*>(o->getUserPointer());
    int n = b->shape->getNumChildShapes();
    if (n == 0) return nullptr;
    if (childIndex < 0 || childIndex >= n) childIndex = 0;
    auto* c = static_cast<Collider::Impl*>(b->shape->getChildShape(childIndex)->getUserPointer());
    return c ? &c->owner : nullptr;
}

Collider::Collider() : impl_(std::make_unique<Impl>(*this)) {}
// Copies the settings but not the Impl: the copy gets its own id and belongs to no world until it
// is enabled.
Collider::Collider(const Collider& o)
    : Component(o),
      isTrigger(o.isTrigger),
      center(o.center),
      friction(o.friction),
      bounciness(o.bounciness),
      impl_(std::make_unique<Impl>(*this)) {}

Collider::~Collider() {
    if (impl_->world) impl_->world->impl().RemoveCollider(*impl_, false);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (impl_->body) return impl_->body;
    for (Node* n = &node(); n; n = n->parent())
        if (auto* rb = n->GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld& w = Physics(*this);
    if (impl_->world && impl_->world != &w) impl_->world->impl().RemoveCollider(*impl_);
    if (!impl_->world) w.impl().AddCollider(*impl_);
}

void Collider::OnDisable() {
    if (impl_->world) impl_->world->impl().RemoveCollider(*impl_);
}

void Collider::OnDestroy() {
    if (impl_->world) impl_->world->impl().RemoveCollider(*impl_);
    // Disabling keeps the ignored pairs, so they still hold once the collider is enabled again;
    // destruction drops them.
    if (auto* w = node().scene() ? node().scene()->FindSystem<PhysicsWorld>() : nullptr)
        w->impl().ForgetIgnored(impl_->id);
}

}  // namespace engine
