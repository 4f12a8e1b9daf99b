#include <functional>

#include "engine/core/type_registry.h"
#include "game/game_types.h"
#include "game/services/android_manager.h"

namespace game {

void RegisterServiceTypes(engine::TypeRegistry& r) {
    r.Register<AndroidManager>("AndroidManager");
}

}  // namespace game
