/*
 * Ties the component's plain fields to a Bullet body that exists from construction on, in a world
 * or not. Enabling puts the body into the scene's world; disabling, destroying or deleting the
 * component takes it out. The setters store a field and pass it on at once, straight to the body
 * or, for gravity, kind and mass, through the world if there is one.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

// One factor per axis, 0 where locked: FreezePositionX | FreezePositionZ is 10 and gives (0, 1,
// 0).
btVector3 LinearFactor(int c) {
    return {c & Constraints::FreezePositionX ? 0.0f : 1.0f,
            c & Constraints::FreezePositionY ? 0.0f : 1.0f,
            c & Constraints::FreezePositionZ ? 0.0f : 1.0f};
}
btVector3 AngularFactor(int c) {
    return {c & Constraints::FreezeRotationX ? 0.0f : 1.0f,
            c & Constraints::FreezeRotationY ? 0.0f : 1.0f,
            c & Constraints::FreezeRotationZ ? 0.0f : 1.0f};
}
// Our drag slows by drag * dt per second; Bullet's damping keeps (1 - d)^dt.
float Damping(float drag) {
    // Drag 1 gives 1 - e^-1, about 0.632, so Bullet keeps 0.368 of the speed over a second.
    // Negative drag counts as 0.
    return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
}

}  // namespace

Rigidbody::Impl::Impl(Rigidbody& o) : owner(o), shape(std::make_unique<btCompoundShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.get());
    body = std::make_unique<btRigidBody>(info);
    body->setUserIndex(kBodyObject);
    body->setUserPointer(this);
    // The game shifts runners by hand; a sleeping body would ignore that.
    body->setActivationState(DISABLE_DEACTIVATION);
    // Stops Bullet from handing the body the world's own gravity, so that useGravity can be
    // decided body by body.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

Rigidbody::Impl::~Impl() = default;

void Rigidbody::Impl::OnNodeMoved() {
    // Moves made while this body is being written back are results of the step; marking them would
    // queue the body as if the game had shifted it.
    if (world && world->impl().writingBack != this) world->impl().MarkDirty(*this);
}

Rigidbody::Rigidbody() : impl_(std::make_unique<Impl>(*this)) {}
// The copy gets a Bullet body of its own; velocity and world membership are not carried over.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass(o.mass),
      useGravity(o.useGravity),
      isKinematic(o.isKinematic),
      constraints(o.constraints),
      drag(o.drag),
      angularDrag(o.angularDrag),
      impl_(std::make_unique<Impl>(*this)) {}

Rigidbody::~Rigidbody() {
    if (impl_->world) impl_->world->impl().RemoveBody(*impl_, false);
}

void Rigidbody::Awake() {
    impl_->ApplyFields();
}

void Rigidbody::Impl::ApplyFields() {
    appliedConstraints = owner.constraints;
    body->setDamping(Damping(owner.drag), Damping(owner.angularDrag));
    body->setLinearFactor(LinearFactor(owner.constraints));
    body->setAngularFactor(AngularFactor(owner.constraints));
}

void Rigidbody::OnEnable() {
    PhysicsWorld& w = Physics(*this);
    // A body still in another world leaves it first. AddBody below then depends on RemoveBody
    // having cleared the world pointer.
    if (impl_->world && impl_->world != &w) impl_->world->impl().RemoveBody(*impl_);
    if (!impl_->world) w.impl().AddBody(*impl_);
}

void Rigidbody::OnDisable() {
    if (impl_->world) impl_->world->impl().RemoveBody(*impl_);
}

void Rigidbody::OnDestroy() {
    OnDisable();
}

glm::vec3 Rigidbody::velocity() const {
    return ToGlm(impl_->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(glm::vec3 v) {
    // Bullet's linear factor does not filter a velocity set from outside.
    impl_->body->setLinearVelocity(ToBt(v) * LinearFactor(constraints));
    impl_->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return ToGlm(impl_->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(glm::vec3 w) {
    impl_->body->setAngularVelocity(ToBt(w) * AngularFactor(constraints));
    impl_->body->activate(true);
}

void Rigidbody::AddForce(glm::vec3 f, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody& b = *impl_->body;
    btVector3 v = ToBt(f);
    // The floor keeps the Impulse division finite for a zero or negative mass. With mass 2, an
    // Impulse of 10 adds 5 to the speed, a VelocityChange of 10 adds 10.
    float m = std::max(mass, 1e-7f);
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(v);
            break;  // the factor applies inside
        case ForceMode::Acceleration:
            // Bullet divides a force by the body's mass, so multiplying by the mass first cancels
            // that out.
            b.applyCentralForce(v * m);
            break;
        case ForceMode::Impulse:
            b.setLinearVelocity(b.getLinearVelocity() + v * LinearFactor(constraints) / m);
            break;
        case ForceMode::VelocityChange:
            b.setLinearVelocity(b.getLinearVelocity() + v * LinearFactor(constraints));
            break;
    }
    b.activate(true);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity = on;
    if (impl_->world) impl_->world->impl().ApplyGravity(*impl_);
}

void Rigidbody::SetKinematic(bool on) {
    if (on == isKinematic) return;
    isKinematic = on;
    if (impl_->world) impl_->world->impl().ReaddBody(*impl_);
}

void Rigidbody::SetConstraints(int c) {
    constraints = c;
    impl_->appliedConstraints = c;
    btRigidBody& b = *impl_->body;
    b.setLinearFactor(LinearFactor(c));
    b.setAngularFactor(AngularFactor(c));
    // A lock stops motion along its axis at once, as it does for later pushes.
    b.setLinearVelocity(b.getLinearVelocity() * LinearFactor(c));
    b.setAngularVelocity(b.getAngularVelocity() * AngularFactor(c));
}

void Rigidbody::SetMass(float m) {
    mass = m;
    // Inertia depends on mass and shape together, hence the rebuild.
    if (impl_->world) impl_->world->impl().RebuildBodyShape(*impl_);
}

}  // namespace engine
