/*
 * Makes a sequence's weak handle to its component, here where Component is a complete type.
 */
#include "engine/time/sequence.h"

#include "engine/core/component.h"

namespace engine {

std::weak_ptr<Component> Sequence::promise_type::WeakOf(const Component& c) {
    return std::const_pointer_cast<Component>(c.weak_from_this().lock());
}

}  // namespace engine
