#pragma once
// An engine on the real assets with the game's types, and a character model
// (its prefab, as the race spawns it) in an empty scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/assets/model_import.h"
#include "engine/assets/scene_loader.h"
#include "game/game_types.h"

namespace game {

struct CharacterFixture : ::testing::Test {
    engine::Engine engine;
    engine::Node* model = nullptr;
    engine::Animator* animator = nullptr;

    void SetUp() override {
        engine.log.echo = false;
        engine.assetRoot = VAULTLINE_ASSETS;
        RegisterGameTypes(engine.registry);
        engine.NewScene("Characters", 1);
    }
    // A copy of the model prefab of that unlock key, under the scene's root.
    engine::Node* Spawn(const std::string& key) {
        auto tmpl = engine.loader().Prefab("prefabs/models/" + key + ".json");
        model = engine.activeScene()->Instantiate(*tmpl, nullptr);
        animator = model->GetComponent<engine::Animator>();
        return model;
    }
    engine::Node* Joint(const std::string& name) const {
        return engine::FindNodeNamed(*model, name);
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
};

}  // namespace game
