/*
 * Keeps a Bullet world and the scene's nodes in agreement. A collider takes one of two forms, a
 * child shape in its body's compound or a collision object of its own; Link chooses the form and
 * Unlink undoes it, so a change of body or scale is an Unlink followed by a Link. MarkDirty just
 * queues what moved. Step applies fields the game wrote, flushes the queues, runs Bullet, writes
 * dynamic poses back to the nodes and gathers contacts, which DispatchContacts hands out as a
 * separate call. Solid colliders without a body are also filed in a grid for ray casts.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

// Scale is left out, as a btTransform here carries just rotation and origin; a collider's scale is
// built into its shape instead.
btTransform NodePose(const Node& n) {
    return btTransform(ToBt(n.rotation()), ToBt(n.position()));
}

// The user pointer is untyped, so the user index must be read before the cast. A trigger riding on
// a body resolves to that body, a static collider to null.
Rigidbody::Impl* BodyOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObject) return static_cast<Rigidbody::Impl*>(o->getUserPointer());
    if (o->getUserIndex() == kColliderObject) {
        Rigidbody* rb = static_cast<Collider::Impl*>(o->getUserPointer())->body;
        return rb ? rb->impl() : nullptr;
    }
    return nullptr;
}

// Matches by pointer and gives -1 when absent. The index is good only until the next removal,
// since Bullet moves the last child into the freed slot.
int ChildIndex(const btCompoundShape& s, const btCollisionShape* child) {
    for (int i = 0; i < s.getNumChildShapes(); ++i)
        if (s.getChildShape(i) == child) return i;
    return -1;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {}
// Defined here, where Impl is a complete type, because destroying the unique_ptr needs it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& Physics(const Component& c) {
    return c.scene().System<PhysicsWorld>();
}

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
    // Gravity is given per body (useGravity), so the world's own stays zero.
    world.setGravity(btVector3(0, 0, 0));
    // Courses hold hundreds of static boxes: only moving objects need new bounds each step.
    world.setForceUpdateAllAabbs(false);
    // Bullet keeps this bare pointer, so the Impl must stay at one address for as long as the
    // world lives.
    world.getPairCache()->setOverlapFilterCallback(this);
    // Bullet looks contact functions up by the ordered pair of shape types, so capsule-box and
    // box-capsule are registered separately.
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                           &capsuleBoxContacts);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                           &boxCapsuleContacts);
    // Runners are shifted into walls by hand every step; push them out firmly.
    world.getSolverInfo().m_erp2 = 0.8f;
}

PhysicsWorld::Impl::~Impl() {
    // Both loops walk copies because the removals edit the real lists. Colliders go first, so
    // RemoveBody finds none left to link again as static ones.
    for (Collider::Impl* c : std::vector<Collider::Impl*>(colliders))
        if (c) RemoveCollider(*c);
    for (Rigidbody::Impl* b : std::vector<Rigidbody::Impl*>(bodies)) RemoveBody(*b);
}

// Returns true to let a pair form. Both sides must accept each other: a static collider (group 2,
// mask 65) meets a dynamic body, as 1 & 65 is 1, but not a kinematic one, as 4 & 65 is 0.
bool PhysicsWorld::Impl::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                 btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // Two objects without a body both give null, so b0 is tested before the comparison; otherwise
    // they would pass for one body.
    Rigidbody::Impl* b0 = BodyOf(o0);
    if (b0 && b0 == BodyOf(o1)) return false;  // one body's own colliders never meet
    if (ignored.empty()) return true;
    // Ignored when every collider pair between the two objects is.
    auto ids = [](const btCollisionObject* o, uint32_t* out, int cap) {
        if (o->getUserIndex() == kColliderObject) {
            out[0] = static_cast<Collider::Impl*>(o->getUserPointer())->id;
            return 1;
        }
        auto& s = *static_cast<Rigidbody::Impl*>(o->getUserPointer())->shape;
        int n = std::min(s.getNumChildShapes(), cap);
        for (int i = 0; i < n; ++i)
            out[i] = static_cast<Collider::Impl*>(s.getChildShape(i)->getUserPointer())->id;
        return n;
    };
    uint32_t a[16], b[16];
    int na = ids(o0, a, 16), nb = ids(o1, b, 16);
    // With no colliders on one side the loops below would not run and the pair would be refused.
    if (na == 0 || nb == 0) return true;
    // One pair that is not ignored keeps the objects colliding: a body with colliders 3 and 5
    // loses contact with collider 9 only when both {3, 9} and {5, 9} are listed. The search relies
    // on the list being sorted.
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j)
            if (!std::binary_search(ignored.begin(), ignored.end(), MakeKey(a[i], b[j])))
                return true;
    return false;
}

// ---- bodies ----

namespace {
// Brings mass, inertia, flags, gravity and material into line with the fields and the current
// child shapes, so it must run again when either changes.
void ConfigureBody(Rigidbody::Impl& b, glm::vec3 gravity) {
    Rigidbody& rb = b.owner;
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia(0, 0, 0);
        // Bullet reads a mass of zero as static. A mass of 0 or less becomes 1e-7, which keeps the
        // body dynamic.
        float m = std::max(rb.mass, 1e-7f);
        // Without colliders the inertia stays zero, which Bullet stores as a zero inverse, so
        // torques do not turn the body.
        if (b.shape->getNumChildShapes() > 0) b.shape->calculateLocalInertia(m, inertia);
        body.setMassProps(m, inertia);
    }
    // The raw field is recorded, not the clamped value; otherwise a mass of 0 would look changed
    // at each step and rebuild the body again.
    b.appliedMass = rb.mass;
    // Written after setMassProps, which marks a body of zero mass static by itself; this leaves a
    // kinematic body flagged kinematic alone.
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    bool falls = rb.useGravity && !rb.isKinematic;
    body.setGravity(falls ? ToBt(gravity) : btVector3(0, 0, 0));
    // The body's material is its first collider's.
    if (b.shape->getNumChildShapes() > 0) {
        // Removing a child can put another one in slot 0, so the material may change along with
        // the shape.
        auto* c = static_cast<Collider::Impl*>(b.shape->getChildShape(0)->getUserPointer());
        body.setFriction(c->owner.friction);
        body.setRestitution(c->owner.bounciness);
    }
}

void BodyGroups(const Rigidbody& rb, int& group, int& mask) {
    using namespace PhysicsGroup;
    if (rb.isKinematic) {
        group = Kinematic;
        mask = Dynamic | StaticTrigger | BodyTrigger;
    } else {
        group = Dynamic;
        mask = All;
    }
}
}  // namespace

void PhysicsWorld::Impl::ApplyGravity(Rigidbody::Impl& b) const {
    bool falls = b.owner.useGravity && !b.owner.isKinematic;
    b.body->setGravity(falls ? ToBt(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::AddBody(Rigidbody::Impl& b) {
    // Set before the colliders are linked below, since Link accepts a body only when its world is
    // this one.
    b.world = &owner;
    bodies.push_back(&b);
    Node& n = b.owner.node();
    n.AddTransformListener(&b);
    b.ApplyFields();
    btTransform pose = NodePose(n);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    ConfigureBody(b, gravity);
    int group, mask;
    BodyGroups(b.owner, group, mask);
    world.addRigidBody(b.body.get(), group, mask);
    // Colliders already in the world below this node now move with it.
    colliderScratch.clear();
    n.GetComponentsInChildren<Collider>(colliderScratch);
    for (Collider* c : colliderScratch)
        if (c->impl()->world == &owner) {
            // Link looks for the nearest body upwards, so a collider beneath a nested body returns
            // to that one and not to the body being added.
            Unlink(*c->impl());
            Link(*c->impl());
        }
}

// Group and mask are handed to Bullet when a body is added, so a change of kind takes it out and
// puts it back. The `bodies` list is left alone, which lets Step call this while walking it.
void PhysicsWorld::Impl::ReaddBody(Rigidbody::Impl& b) {
    world.removeRigidBody(b.body.get());
    ConfigureBody(b, gravity);
    int group, mask;
    BodyGroups(b.owner, group, mask);
    btTransform pose = NodePose(b.owner.node());
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    world.addRigidBody(b.body.get(), group, mask);
}

void PhysicsWorld::Impl::RebuildBodyShape(Rigidbody::Impl& b) {
    ConfigureBody(b, gravity);
    // Done at once rather than left to the step, because ray casts test these bounds in between.
    world.updateSingleAabb(b.body.get());
    RefreshRayLayers(b);
}

void PhysicsWorld::Impl::RefreshRayLayers(Rigidbody::Impl& b) {
    uint32_t bits = 0;
    const btCompoundShape& s = *b.shape;
    for (int i = 0; i < s.getNumChildShapes(); ++i) {
        int layer = static_cast<const Collider::Impl*>(s.getChildShape(i)->getUserPointer())
                        ->owner.node()
                        .layer;
        // Layer 0 sets bit 1 and layer 3 sets bit 8, giving 9 together. A layer outside 0 to 31
        // has no bit, and shifting by it would be undefined.
        if (layer >= 0 && layer < 32) bits |= 1u << layer;
    }
    b.rayLayers = bits;
    // This only adds bits. A layer no body uses any more stays until the full refresh, which
    // merely costs a ray a walk over the bodies.
    bodyRayLayers |= bits;
}

// Starts from zero, so layers left behind by removed or changed bodies drop out.
void PhysicsWorld::Impl::RefreshRayLayers() {
    bodyRayLayers = 0;
    for (Rigidbody::Impl* b : bodies) RefreshRayLayers(*b);
}

// Pass nodeAlive as false when the node is going away: the listener is then left alone and the
// body's colliders leave the world instead of being linked again.
void PhysicsWorld::Impl::RemoveBody(Rigidbody::Impl& b, bool nodeAlive) {
    world.removeRigidBody(b.body.get());
    std::erase(bodies, &b);
    b.rayLayers = 0;
    std::erase(dirtyBodies, &b);
    b.dirty = false;
    if (nodeAlive) b.owner.node().RemoveTransformListener(&b);
    // Cleared before the colliders are relinked, so Link no longer picks this body and Unlink does
    // not rebuild a body that has left.
    b.world = nullptr;
    // Its colliders stay: static now, or on another body above.
    colliderScratch.clear();
    // Gathered first, because RemoveCollider may compact `colliders` in the middle of a walk.
    for (Collider::Impl* c : colliders)
        if (c && c->body == &b.owner) colliderScratch.push_back(&c->owner);
    for (Collider* c : colliderScratch) {
        if (!nodeAlive) {
            RemoveCollider(*c->impl(), false);
            continue;
        }
        Unlink(*c->impl());
        Link(*c->impl());
    }
}

// ---- colliders ----

void PhysicsWorld::Impl::AddCollider(Collider::Impl& c) {
    c.world = &owner;
    c.slot = colliders.size();
    colliders.push_back(&c);
    c.owner.node().AddTransformListener(&c);
    Link(c);
}

void PhysicsWorld::Impl::RemoveCollider(Collider::Impl& c, bool nodeAlive) {
    Unlink(c);
    if (c.slot < colliders.size() && colliders[c.slot] == &c) {
        colliders[c.slot] = nullptr;
        ++colliderHoles;
    }
    // With 10 entries the sixth hole triggers this, as 6 > 5, leaving 4 in their old order. Slots
    // must be renumbered, or later removals would look in the wrong place.
    if (colliderHoles > colliders.size() / 2) {
        std::erase(colliders, nullptr);
        for (size_t i = 0; i < colliders.size(); ++i) colliders[i]->slot = i;
        colliderHoles = 0;
    }
    if (c.dirty) std::erase(dirtyColliders, &c);
    c.dirty = false;
    if (nodeAlive) c.owner.node().RemoveTransformListener(&c);
    c.world = nullptr;
    // Touching pairs hold bare Collider pointers, so they must not outlive the collider's stay in
    // the world.
    ForgetPairs(c.id);
}

void PhysicsWorld::Impl::Link(Collider::Impl& c) {
    // Comes first because the poses taken below include the centre offset, which depends on the
    // scale.
    c.RefreshShape();
    c.trigger = c.owner.isTrigger;
    Rigidbody* body = nullptr;
    // The search ends at the first Rigidbody found, even if it is not in this world; the collider
    // then counts as having no body.
    for (Node* n = &c.owner.node(); n && !body; n = n->parent())
        if (auto* rb = n->GetComponent<Rigidbody>()) {
            if (rb->impl()->world == &owner) body = rb;
            break;
        }
    c.body = body;
    if (body && !c.trigger) {
        Rigidbody::Impl& b = *body->impl();
        // The collider's pose as seen from the body: with no rotation, a body at x = 5 and a
        // collider at x = 7 give a child offset of 2.
        btTransform rel = NodePose(body->node()).inverse() * c.WorldPose();
        b.shape->addChildShape(rel, c.shape.get());
        RebuildBodyShape(b);
        return;
    }
    using namespace PhysicsGroup;
    c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape.get());
    o.setUserIndex(kColliderObject);
    o.setUserPointer(&c);
    o.setWorldTransform(c.WorldPose());
    o.setFriction(c.owner.friction);
    o.setRestitution(c.owner.bounciness);
    int group, mask;
    if (body) {  // a trigger riding on a body
        o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Kept awake so that the step refreshes its bounds; sleeping objects are passed over.
        o.setActivationState(DISABLE_DEACTIVATION);
        group = BodyTrigger;
        mask = All;
    } else {
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        // Asleep, so the step does not recompute its bounds; moving it updates them by hand.
        o.setActivationState(ISLAND_SLEEPING);
        group = c.trigger ? StaticTrigger : Static;
        ++staticAdded;
        mask = c.trigger ? (Dynamic | Kinematic | BodyTrigger) : (Dynamic | BodyTrigger);
    }
    world.addCollisionObject(&o, group, mask);
    // A course inserted shape by shape along its length grows the tree into
    // a chain that every insert walks down; rebalanced every so many shapes,
    // a long level loads in time near its length, not its length squared.
    if (++addedSinceLoadBalance >= 4096) {
        broadphase.optimize();
        addedSinceLoadBalance = 0;
    }
    if (!body && !c.trigger) FileStatic(c);
}

// Reads the broadphase proxy, so the object must already be in the world with current bounds:
// after addCollisionObject in Link, after updateSingleAabb for a moved collider.
void PhysicsWorld::Impl::FileStatic(Collider::Impl& c) {
    // The broadphase leaf's bounds, which ray casts test first, with room to spare.
    auto* proxy = static_cast<btDbvtProxy*>(c.object->getBroadphaseHandle());
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    statics.Insert(c, proxy->leaf->volume.Mins() - pad, proxy->leaf->volume.Maxs() + pad);
}

void PhysicsWorld::Impl::Unlink(Collider::Impl& c) {
    statics.Remove(c);
    if (c.object) {
        // Bullet holds a bare pointer to the object, so it leaves the world before it is
        // destroyed.
        world.removeCollisionObject(c.object.get());
        c.object.reset();
    } else if (c.body) {
        Rigidbody::Impl& b = *c.body->impl();
        b.shape->removeChildShape(c.shape.get());
        if (b.world == &owner) {
            // Cached contacts name child shapes by index; those indices just moved.
            if (auto* h = b.body->getBroadphaseHandle())
                world.getPairCache()->cleanProxyFromPairs(h, &dispatcher);
            RebuildBodyShape(b);
        }
    }
    c.body = nullptr;
}

// ---- transforms ----

void PhysicsWorld::Impl::MarkDirty(Rigidbody::Impl& b) {
    // The flag mirrors membership of the queue, so a body that moves many times between steps is
    // queued once.
    if (b.dirty) return;
    b.dirty = true;
    dirtyBodies.push_back(&b);
}

void PhysicsWorld::Impl::MarkDirty(Collider::Impl& c) {
    if (c.dirty) return;
    c.dirty = true;
    dirtyColliders.push_back(&c);
}

void PhysicsWorld::Impl::SyncDirty() {
    // Bodies go first: a child collider's new bounds are worked out from its body's Bullet
    // transform, which must be current by then.
    SyncDirtyBodies();
    SyncDirtyColliders();
}

void PhysicsWorld::Impl::SyncDirtyBodies() {
    for (Rigidbody::Impl* b : dirtyBodies) {
        b->dirty = false;
        // A shift is a move to a new place, not a motion: the velocity stays.
        btTransform pose = NodePose(b->owner.node());
        b->body->setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the gap between these two transforms;
        // setting both makes a shift count as no motion.
        b->body->setInterpolationWorldTransform(pose);
        // The argument forces the wake-up for kinematic bodies too, which a plain activate()
        // skips.
        b->body->activate(true);
        // No new bounds here: the step recomputes those of every awake body first.
    }
    dirtyBodies.clear();
}

void PhysicsWorld::Impl::SyncDirtyColliders() {
    for (size_t i = 0; i < dirtyColliders.size(); ++i) {
        Collider::Impl* c = dirtyColliders[i];
        c->dirty = false;
        // Signs are dropped, so a mirrored scale of -2 matches a shape built for 2. On a real
        // change the old shape must be detached by Unlink before Link replaces it.
        if (glm::abs(c->owner.node().lossyScale()) != c->builtScale) {
            Unlink(*c);
            Link(*c);
        } else if (c->object) {
            c->object->setWorldTransform(c->WorldPose());
            c->object->setInterpolationWorldTransform(c->WorldPose());
            world.updateSingleAabb(c->object.get());
            if (c->inGrid) FileStatic(*c);
        } else if (c->body) {
            Rigidbody::Impl& b = *c->body->impl();
            int idx = ChildIndex(*b.shape, c->shape.get());
            if (idx >= 0) {
                btTransform rel = NodePose(c->body->node()).inverse() * c->WorldPose();
                // The last argument recomputes the compound's local bounds, from which the next
                // line derives the world bounds.
                b.shape->updateChildTransform(idx, rel, true);
                world.updateSingleAabb(b.body.get());
            }
        }
    }
    dirtyColliders.clear();
}

void PhysicsWorld::Impl::WriteBack() {
    for (Rigidbody::Impl* b : bodies) {
        // A kinematic body is driven by its node, so there is nothing to copy back.
        if (b->owner.isKinematic) continue;
        const btTransform& t = b->body->getWorldTransform();
        Node& n = b->owner.node();
        writingBack = b;
        n.SetPosition(ToGlm(t.getOrigin()));
        // A body that cannot turn keeps the node's own rotation, free of round-off.
        if ((b->owner.constraints & Constraints::FreezeRotation) != Constraints::FreezeRotation)
            n.SetRotation(ToGlm(t.getRotation()));
        writingBack = nullptr;
    }
}

// ---- the world's own operations ----

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    // Fields the game writes directly take effect at the next step.
    for (size_t i = 0; i < w.bodies.size(); ++i) {
        Rigidbody::Impl& b = *w.bodies[i];
        Rigidbody& rb = b.owner;
        if (rb.isKinematic != b.body->isKinematicObject())
            w.ReaddBody(b);
        else if (rb.mass != b.appliedMass)
            w.RebuildBodyShape(b);
        if (rb.constraints != b.appliedConstraints) rb.SetConstraints(rb.constraints);
        // Adding a dynamic body makes Bullet give it the world's gravity, which is zero here, so
        // its own is set again before stepping. This also picks up a changed useGravity.
        w.ApplyGravity(b);
    }
    // Runs after the loop and before the queues are flushed, picking up layers changed on the
    // nodes since the last step.
    w.RefreshRayLayers();
    w.SyncDirty();
    // A course loads as hundreds of static shapes inserted one by one; a
    // balanced tree makes every later ray and pair search cheaper.
    if (w.staticAdded >= 32) {
        w.broadphase.optimize();
        w.staticAdded = 0;
    }
    // Zero substeps means one step of exactly dt, with no fixed-rate splitting or interpolation: a
    // dt of 0.02 is simulated as a single step of 0.02.
    w.world.stepSimulation(dt, 0, dt);
    w.WriteBack();
    w.CollectContacts();
}

void PhysicsWorld::DispatchContacts() {
    impl_->Dispatch();
}

void PhysicsWorld::SetGravity(glm::vec3 g) {
    impl_->gravity = g;
    for (Rigidbody::Impl* b : impl_->bodies) impl_->ApplyGravity(*b);
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    Impl& w = *impl_;
    ContactKey key = MakeKey(a.impl()->id, b.impl()->id);
    // One search gives both the presence test and the position that keeps the list sorted, as the
    // binary searches elsewhere require.
    auto it = std::lower_bound(w.ignored.begin(), w.ignored.end(), key);
    bool present = it != w.ignored.end() && *it == key;
    if (ignore == present) return;
    if (ignore)
        w.ignored.insert(it, key);
    else
        w.ignored.erase(it);
    auto objectOf = [](Collider& c) -> btCollisionObject* {
        if (c.impl()->object) return c.impl()->object.get();
        return c.impl()->body ? c.impl()->body->impl()->body.get() : nullptr;
    };
    // The list is already updated at this point, so for colliders outside this world the filter
    // will apply it when their pairs come up.
    if (a.impl()->world != this || b.impl()->world != this) return;
    btCollisionObject* oa = objectOf(a);
    btCollisionObject* ob = objectOf(b);
    if (!oa || !ob || !oa->getBroadphaseHandle() || !ob->getBroadphaseHandle()) return;
    // The filter is asked when a pair forms, not for one that already exists, so the existing pair
    // is dropped by hand.
    if (ignore)
        w.world.getPairCache()->removeOverlappingPair(oa->getBroadphaseHandle(),
                                                      ob->getBroadphaseHandle(), &w.dispatcher);
    else
        w.world.refreshBroadphaseProxy(oa);  // the pair is found again at the next step
}

bool PhysicsWorld::IsIgnoringCollision(const Collider& a, const Collider& b) const {
    return std::binary_search(impl_->ignored.begin(), impl_->ignored.end(),
                              MakeKey(a.impl()->id, b.impl()->id));
}

}  // namespace engine
