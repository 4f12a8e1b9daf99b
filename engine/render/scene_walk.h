#pragma once
// Visits every live component (switched on, on an active node) of the active
// scene and the persistent one.
#include "engine/app/engine.h"
#include "engine/core/scene.h"

namespace engine::render {

template <class F>
void ForEachLiveComponent(Engine& engine, F&& visit) {
    auto walk = [&](const Scene* scene) {
        if (!scene) return;
        for (Component* c : scene->components())
            if (c->isActiveAndEnabled()) visit(*c);
    };
    walk(engine.activeScene());
    walk(&engine.persistentScene());
}

}  // namespace engine::render
