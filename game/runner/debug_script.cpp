#include "game/runner/debug_script.h"

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/widget.h"
#include "game/runner/player_script.h"

namespace game {

void DebugScript::Start() {
    player = scene().FindObjectOfType<PlayerScript>();
}

void DebugScript::Update() {
    PlayerScript& p = *player;
    std::string& label = debugText->text;
    label.clear();  // reuses its buffer: no allocation once it has grown
    label += p.playerBody->name;
    label += ' ';
    label += p.playerAnimator->node().name;
    label += ' ';
    label += p.playerRigidbody->node().name;
}

}  // namespace game
