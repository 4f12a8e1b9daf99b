/*
 * Looks through a scene's components in their stored order and returns the first match whose node
 * is active in the hierarchy. The active scene may be null, and the result is null when neither
 * scene has a match.
 */
#include "app/find_object.h"

#include "engine/app/engine.h"

namespace app {
namespace {

engine::Component* FindIn(const engine::Scene* scene, const engine::TypeInfo& type) {
    if (!scene) return nullptr;
    for (engine::Component* c : scene->components())
        if (c->node().activeInHierarchy() && type.isInstance(*c)) return c;
    return nullptr;
}

}  // namespace

engine::Component* FindFirst(const engine::Engine& engine, const engine::TypeInfo& type) {
    if (auto* c = FindIn(engine.activeScene(), type)) return c;
    return FindIn(&const_cast<engine::Engine&>(engine).persistentScene(), type);
}

}  // namespace app
