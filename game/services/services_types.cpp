#include "engine/core/type_registry.h"
#include "game/game_types.h"

namespace game {

void RegisterServiceTypes(engine::TypeRegistry&) {}

}  // namespace game
