#include "engine/core/type_registry.h"
#include "game/game_types.h"

namespace game {

void RegisterRunnerTypes(engine::TypeRegistry&) {}

}  // namespace game
