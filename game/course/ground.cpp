/*
 * Returns a fallen runner to its respawn point, resets its movement values and counts the fall on
 * the finish line. Start records where the runners stand, so it must run before they move;
 * RespawnPoint falls back on those positions until a checkpoint is set.
 */
#include "game/course/ground.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/common/tags.h"
#include "game/course/end_flag.h"
#include "game/rivals/enemy.h"
#include "game/runner/player_script.h"

namespace game {

void Ground::Start() {
    player = engine::Ref<PlayerScript>(scene().FindObjectOfType<PlayerScript>(true));
    // The start line is the respawn point of a runner that falls before any
    // checkpoint has given it one.
    for (Runner* r : scene().FindObjectsOfType<Runner>(true))
        startPoints_.push_back({engine::Ref<Runner>(r), r->node().position()});
}

glm::vec3 Ground::RespawnPoint(const Runner& runner) const {
    // The checkpoint's position is read at the fall, so a gate that has moved respawns runners at
    // its new place.
    if (runner.lastCheckpoint) return runner.lastCheckpoint->position();
    for (const StartPoint& s : startPoints_)
        if (s.runner.get() == &runner) return s.position;
    return runner.node().position();  // a runner made after the scene started
}

void Ground::OnTriggerEnter(engine::Collider& other) {
    if (other.tag() == kPlayerTag) {
        PlayerScript& p = *player;
        p.node().SetPosition(RespawnPoint(p));
        p.ResetMovementValues();
        // The finish line prints this count in its log line; in a scene without a flag the respawn
        // still happens, uncounted.
        if (auto* flag = scene().FindObjectOfType<EndFlag>()) ++flag->playerFalls;
    } else if (other.tag() == kEnemyTag) {
        auto* rival = other.node().GetComponent<Enemy>();
        if (!rival) return;
        enemy = engine::Ref<Enemy>(rival);
        rival->ResetMovementValues();
        rival->node().SetPosition(RespawnPoint(*rival));
        if (auto* flag = scene().FindObjectOfType<EndFlag>()) ++flag->rivalFalls;
    }
}

}  // namespace game
