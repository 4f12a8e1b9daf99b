/*
 * Reacts to runners entering the gate's trigger. The player only gets a new respawn point; a rival
 * also gets a target platform, picked by its laneSkill from the lane values or by plain chance.
 */
#include "game/course/checkpoint.h"

#include <algorithm>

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
    rival->nearestPlatform = correspondingPlatform[PickPlatform(rival->laneSkill)];
    rival->lastCheckpoint = engine::Ref<engine::Node>(&node());
}

// The list must not be empty, which OnTriggerEnter checks first. Values are used only when there
// is one per platform, as they pair up by index; the size test comes first, so a mismatch spends
// no skill roll.
size_t Checkpoint::PickPlatform(float skill) {
    engine::Random& random = engine().random;
    const int count = static_cast<int>(correspondingPlatform.size());
    if (laneValues.size() != correspondingPlatform.size() || random.Value() >= skill)
        return static_cast<size_t>(random.Range(0, count));
    // The best lane; a draw among equals.
    const float best = *std::max_element(laneValues.begin(), laneValues.end());
    // Exact comparison works because best is copied from the same list: values 0.7, 1.4, 1.4 leave
    // indices 1 and 2 to draw from.
    std::vector<size_t> equals;
    for (size_t i = 0; i < laneValues.size(); ++i)
        if (laneValues[i] == best) equals.push_back(i);
    return equals[static_cast<size_t>(random.Range(0, static_cast<int>(equals.size())))];
}

}  // namespace game
