/*
 * Gives the type registry the names of the rigid body and the two collider types, along with the
 * fields it can reach by name.
 */
#include "engine/app/engine_types.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& r) {
    r.Register<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag);
    // Collider itself is not registered here, so its four shared fields are listed for the box and
    // again for the capsule; a new shared field needs an entry in both.
    r.Register<BoxCollider>("BoxCollider")
        .field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("friction", &Collider::friction)
        .field("bounciness", &Collider::bounciness)
        .field("size", &BoxCollider::size);
    r.Register<CapsuleCollider>("CapsuleCollider")
        .field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("friction", &Collider::friction)
        .field("bounciness", &Collider::bounciness)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height);
}

}  // namespace engine
