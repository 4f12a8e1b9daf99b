#include "game/runner/debug_script.h"

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/widget.h"
#include "game/runner/player_script.h"

namespace game {

void DebugScript::Start() {
    player = scene().FindObjectOfType<PlayerScript>(true);
    debugText = node().GetComponent<engine::Text>();
}

void DebugScript::Update() {
    PlayerScript& p = *player;
    std::string& label = debugText->text;
    label.clear();  // reuses its buffer: no allocation once it has grown
    // The model and its animator come with the race manager; until then the names are empty.
    if (auto* body = p.playerBody.get()) label += body->name;
    label += ' ';
    if (auto* animator = p.playerAnimator.get()) label += animator->node().name;
    label += ' ';
    if (auto* rigidbody = p.playerRigidbody.get()) label += rigidbody->node().name;
}

}  // namespace game
