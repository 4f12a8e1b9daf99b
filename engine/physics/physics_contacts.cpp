// Contacts: read from the dispatcher's manifolds after the step (triggers
// included, since they are plain objects that take no response), compared
// with the pairs of the step before, and dispatched as enter and exit calls.
#include <algorithm>

#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {
// Closer than this starts a contact; a contact lasts while its shapes stay
// within the keep distance, so a body settling on the floor does not flicker.
constexpr float kTouchDistance = 0.01f;
constexpr float kKeepDistance = 0.05f;

// Bullet drops a compound's child contact as soon as the bounds part, even
// by a hair; a pair that touched stays in contact while its shapes are near.
bool StillNear(const Collider& a, const Collider& b) {
    btVector3 minA, maxA, minB, maxB;
    a.impl()->shape->getAabb(a.impl()->WorldPose(), minA, maxA);
    b.impl()->shape->getAabb(b.impl()->WorldPose(), minB, maxB);
    btVector3 keep(kKeepDistance, kKeepDistance, kKeepDistance);
    return TestAabbAgainstAabb2(minA - keep, maxA + keep, minB, maxB);
}

bool KeyLess(const PhysicsWorld::Impl::Seen& x, const PhysicsWorld::Impl::Seen& y) {
    return x.key < y.key || (x.key == y.key && x.order < y.order);
}
}  // namespace

void PhysicsWorld::Impl::CollectContacts() {
    seen.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kKeepDistance) continue;
            Collider* a = ColliderOf(m->getBody0(), pt.m_index0);
            Collider* b = ColliderOf(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            seen.push_back({MakeKey(a->impl()->id, b->impl()->id), a, b,
                            a->impl()->trigger || b->impl()->trigger,
                            pt.getDistance() <= kTouchDistance, ToGlm(pt.getPositionWorldOnB()),
                            ToGlm(pt.m_normalWorldOnB), static_cast<int>(seen.size())});
        }
    }
    std::sort(seen.begin(), seen.end(), KeyLess);  // a total order: no scratch buffer
    seen.erase(
        std::unique(seen.begin(), seen.end(), [](auto& x, auto& y) { return x.key == y.key; }),
        seen.end());

    auto event = [this](ContactEvent::Kind k, Collider* self, Collider* other, glm::vec3 p,
                        glm::vec3 nrm) {
        events.push_back({k, self->weak_from_this(), other->weak_from_this(), p, nrm});
    };
    // Walk both sorted lists: new pairs enter, vanished trigger pairs exit.
    next.clear();
    size_t i = 0, j = 0;
    while (i < seen.size() || j < touching.size()) {
        if (j == touching.size() || (i < seen.size() && seen[i].key < touching[j].key)) {
            const Seen& s = seen[i++];
            if (!s.close) continue;  // near but not touching: not a contact yet
            next.push_back(s);
            if (s.trigger) {
                event(ContactEvent::TriggerEnter, s.a, s.b, s.point, s.normal);
                event(ContactEvent::TriggerEnter, s.b, s.a, s.point, -s.normal);
            } else {
                event(ContactEvent::CollisionEnter, s.a, s.b, s.point, s.normal);
                event(ContactEvent::CollisionEnter, s.b, s.a, s.point, -s.normal);
            }
        } else if (i == seen.size() || touching[j].key < seen[i].key) {
            const Seen& t = touching[j++];
            if (StillNear(*t.a, *t.b)) {
                next.push_back(t);
            } else if (t.trigger) {
                event(ContactEvent::TriggerExit, t.a, t.b, t.point, t.normal);
                event(ContactEvent::TriggerExit, t.b, t.a, t.point, -t.normal);
            }
        } else {
            next.push_back(seen[i]);
            ++i;
            ++j;
        }
    }
    touching.swap(next);
}

void PhysicsWorld::Impl::ForgetPairs(uint32_t id) {
    std::erase_if(touching, [id](const Seen& s) { return s.key.a == id || s.key.b == id; });
}

void PhysicsWorld::Impl::ForgetIgnored(uint32_t id) {
    std::erase_if(ignored, [id](const ContactKey& k) { return k.a == id || k.b == id; });
}

void PhysicsWorld::Impl::Dispatch() {
    // Callbacks may destroy or switch off anything, and new contacts may queue
    // while we call: work on our own copy and check each side before each call.
    dispatching.swap(events);
    events.clear();
    for (const ContactEvent& ev : dispatching) {
        auto selfRef = ev.self.lock();
        auto otherRef = ev.other.lock();
        if (!selfRef || !otherRef) continue;
        auto& self = static_cast<Collider&>(*selfRef);
        auto& other = static_cast<Collider&>(*otherRef);
        // Either side may have left the world in an earlier call. Within one
        // event every live component of the node hears it, as it was seen.
        if (self.impl()->world != &owner || other.impl()->world != &owner) continue;
        Node* nodes[2] = {&self.node(), nullptr};
        if (Rigidbody* rb = self.impl()->body; rb && &rb->node() != nodes[0])
            nodes[1] = &rb->node();
        for (Node* node : nodes) {
            if (!node) continue;
            recipients.assign(node->components().begin(), node->components().end());
            for (auto& c : recipients) {
                if (!c->live() || c->node().destroyPending()) continue;
                switch (ev.kind) {
                    case ContactEvent::TriggerEnter:
                        c->OnTriggerEnter(other);
                        break;
                    case ContactEvent::TriggerExit:
                        c->OnTriggerExit(other);
                        break;
                    case ContactEvent::CollisionEnter: {
                        Collision col{&other, ev.point, ev.normal};
                        c->OnCollisionEnter(col);
                        break;
                    }
                }
            }
        }
        recipients.clear();
    }
    dispatching.clear();
}

}  // namespace engine
