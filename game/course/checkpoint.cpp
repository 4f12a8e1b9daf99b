/*
 * Marks this gate as the respawn point of the runner that enters and gives a rival a random next
 * platform. Start has to come first, because a player contact goes through the reference it finds.
 */
#include "game/course/checkpoint.h"

#include "engine/app/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/common/tags.h"
#include "game/rivals/enemy.h"
#include "game/runner/player_script.h"

namespace game {

void Checkpoint::Start() {
    player = engine::Ref<PlayerScript>(scene().FindObjectOfType<PlayerScript>(true));
}

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    if (other.tag() == kPlayerTag) {
        player->lastCheckpoint = engine::Ref<engine::Node>(&node());
        return;
    }
    // A gate without platforms leaves a rival its old target and its old respawn point.
    if (other.tag() != kEnemyTag || correspondingPlatform.empty()) return;
    auto* rival = other.node().GetComponent<Enemy>();
    if (!rival) return;
    // The pick indexes the list unchecked, so it relies on Range leaving out its upper bound: 3
    // platforms give 0, 1 or 2.
    int pick = engine().random.Range(0, static_cast<int>(correspondingPlatform.size()));
    rival->nearestPlatform = correspondingPlatform[static_cast<size_t>(pick)];
    rival->lastCheckpoint = engine::Ref<engine::Node>(&node());
}

}  // namespace game
