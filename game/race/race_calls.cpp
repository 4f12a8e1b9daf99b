/*
 * Reaches the sound manager and the HUD by registered name, without including their headers. Each
 * public function hands a type name and an operation name to Call, which returns quietly if the
 * type, the operation or a component of that type is absent.
 */
#include "game/race/race_calls.h"

#include <string_view>

#include "engine/app/engine.h"
#include "engine/core/type_registry.h"

namespace game::race_calls {

namespace {
// Calls a bound operation of the scene's component of that registered type, if any.
void Call(engine::Scene& scene, std::string_view type, std::string_view operation) {
    const engine::TypeInfo* info = scene.engine().registry.Find(type);
    if (!info) return;
    const auto* op = info->operation(operation);
    if (!op) return;
    // Type records are compared by address, so a component matches only if it carries this very
    // record.
    for (engine::Component* c : scene.components())
        if (c->typeInfo() == info) {
            (*op)(*c);
            // Only the first match is called, even if the scene holds several.
            return;
        }
}
}  // namespace

void PlayRaceMusic(engine::Scene& scene) {
    Call(scene, "SoundManager", "PlayerBGMusicTwo");
}

void PlayEndSound(engine::Scene& scene) {
    Call(scene, "SoundManager", "PlayEndSound");
}

void EnableEndWindow(engine::Scene& scene) {
    Call(scene, "UIManager", "EnableEndWindowUI");
}

}  // namespace game::race_calls
