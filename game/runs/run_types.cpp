/*
 * Registers GhostRunner with the engine's type registry by name, with tint as its field.
 */
#include "engine/core/type_registry.h"
#include "game/game_types.h"
#include "game/runs/ghost_runner.h"

namespace game {

void RegisterRunTypes(engine::TypeRegistry& r) {
    r.Register<GhostRunner>("GhostRunner").field("tint", &GhostRunner::tint);
}

}  // namespace game
