#include "engine/app/engine_types.h"
#include "engine/core/type_registry.h"

namespace engine {

void RegisterFxTypes(TypeRegistry&) {}

}  // namespace engine
