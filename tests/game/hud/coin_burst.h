#pragma once
// The coin burst as the race interface has it, under `parent`: the emitter of
// the coins (in interface pixels, not yet playing), the graphic that draws
// it and the flight to `target`. Made switched off, as the results find it.
#include "engine/core/scene.h"
#include "engine/fx/particle_system.h"
#include "engine/ui/widget.h"
#include "game/hud/particle_control_script.h"
#include "game/hud/ui_particle_system.h"

namespace game::testing {

struct CoinBurst {
    engine::Node* node = nullptr;
    engine::ParticleSystem* coins = nullptr;
    UIParticleSystem* graphic = nullptr;
    ParticleControlScript* flight = nullptr;
};

inline CoinBurst MakeCoinBurst(engine::Scene& scene, engine::Node* parent, engine::Widget& target) {
    CoinBurst b;
    b.node = scene.CreateNode("CoinBurst", parent);
    b.node->SetActive(false);
    b.coins = b.node->AddComponent<engine::ParticleSystem>();
    b.coins->main.playOnAwake = false;
    b.coins->main.loop = false;
    b.coins->main.startLifetime = 3;
    b.coins->main.startSpeed = 400;
    b.coins->main.maxParticles = 100;
    b.coins->rateOverTime = 0;
    b.coins->spread = 1;
    b.coins->drag = 3;
    b.coins->renderer.material.texture = "textures/coin_sheet.png";
    b.graphic = b.node->AddComponent<UIParticleSystem>();
    b.flight = b.node->AddComponent<ParticleControlScript>();
    b.flight->pTime = 0.8f;
    b.flight->reachPos = engine::Ref<engine::Widget>(&target);
    return b;
}

}  // namespace game::testing
