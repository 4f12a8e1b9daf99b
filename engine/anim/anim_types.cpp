/*
 * Registers Animator by name with its controller, speed and startState fields; its parameters and
 * playback state are not registered.
 */
#include "engine/anim/animator.h"
#include "engine/app/engine_types.h"
#include "engine/core/type_registry.h"

namespace engine {

void RegisterAnimTypes(TypeRegistry& r) {
    r.Register<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("startState", &Animator::startState);
}

}  // namespace engine
