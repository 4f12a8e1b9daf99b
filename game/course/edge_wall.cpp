/*
 * Makes a runner jump as it leaves the volume: the runner's Jump supplies the sequence, and this
 * component starts it.
 */
#include "game/course/edge_wall.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/common/tags.h"
#include "game/rivals/enemy.h"
#include "game/runner/player_script.h"

namespace game {

void EdgeWall::Start() {
    player = engine::Ref<PlayerScript>(scene().FindObjectOfType<PlayerScript>(true));
}

void EdgeWall::OnTriggerExit(engine::Collider& other) {
    if (other.tag() == kPlayerTag) {
        StartSequence(player->Jump());
    } else if (other.tag() == kEnemyTag) {
        // An enemy-tagged body without an Enemy component is ignored.
        if (auto* rival = other.node().GetComponent<Enemy>()) StartSequence(rival->Jump());
    }
}

}  // namespace game
