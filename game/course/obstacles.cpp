#include "game/course/obstacles.h"

#include "engine/core/scene.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/trail_renderer.h"
#include "engine/physics/collider.h"
#include "game/common/tags.h"
#include "game/course/runner_boost.h"
#include "game/rivals/enemy.h"
#include "game/runner/player_script.h"
#include "game/services/android_manager.h"
#include "game/sound/sound_manager.h"

namespace game {

using Type = Obstacles::ObstaclesTypes;

void Obstacles::Start() {
    player = engine::Ref<PlayerScript>(scene().FindObjectOfType<PlayerScript>(true));
}

void Obstacles::OnTriggerEnter(engine::Collider& other) {
    if (other.tag() == kPlayerTag) {
        PlayerContact();
    } else if (other.tag() == kEnemyTag) {
        if (auto* rival = other.node().GetComponent<Enemy>()) RivalContact(*rival);
    }
}

bool Obstacles::BoostPlayer(float speed, float jump, float playback) {
    PlayerScript& p = *player;
    if (p.forwardMoveSpeed >= p.defaultForwardMoveSpeed + kPlayerSpeedCap || RacePaused())
        return false;
    Boost(p, speed, jump, playback);
    return true;
}

// Every change goes to the scene's player runner, whichever of its bodies entered.
void Obstacles::PlayerContact() {
    PlayerScript& p = *player;
    SoundManager::Instance->PlayBoostSound();
    AndroidManager::HapticFeedback();
    if (!p.speedEffect->isPlaying()) p.speedEffect->Play();
    // From the beginning, even while the last burst still emits.
    p.speedUpEffect->Stop();
    p.speedUpEffect->Play();
    // The speed before this contact's boost decides, so the trail comes one
    // contact after the speed first reaches the mark.
    if (p.forwardMoveSpeed >= kTrailSpeed) p.trailEffect->node().SetActive(true);
    p.speedEffect->main.maxParticles += kSpeedLinesPerContact;

    switch (obstaclesType) {
        case Type::JumpOver:
            BoostPlayer(0.7f, 0.5f, 0.06f);
            StartSequence(p.JumpOverObstacles());
            break;
        case Type::GoUnder:
            BoostPlayer(0.7f, 0.5f, 0.06f);
            StartSequence(p.PerformSlide());
            break;
        case Type::Booster:
            // The second boost is chosen on the values the first one left.
            if (BoostPlayer(0.7f, 0.5f, 0.06f)) {
                if (!p.grounded)
                    Boost(p, 2.0f, 10.0f, 0.12f);
                else if (p.forwardMoveSpeed > p.defaultForwardMoveSpeed + 2.8f)
                    Boost(p, 3.0f, 5.0f, 0.12f);
                else
                    Boost(p, 0.7f, 0.5f, 0.06f);
            }
            StartSequence(p.Jump());
            break;
        case Type::SideBooster:
            BoostPlayer(0.7f, 0.5f, 0.06f);
            break;
        case Type::Vaultable:
            BoostPlayer(0.7f, 0.5f, 0.06f);
            StartSequence(p.Vault());
            break;
    }
}

// Rivals get no effects and no cap; a pause withholds most of their moves.
void Obstacles::RivalContact(Enemy& rival) {
    const bool paused = RacePaused();
    switch (obstaclesType) {
        case Type::JumpOver:
            if (paused) return;
            Boost(rival, 0.5f, 0.5f, 0.0f);
            StartSequence(rival.JumpOverObstacles());
            Boost(rival, 0.0f, 0.0f, 0.04f);
            break;
        case Type::GoUnder:
            if (paused) return;
            Boost(rival, 0.5f, 0.5f, 0.0f);
            StartSequence(rival.PerformSlide());
            Boost(rival, 0.0f, 0.0f, 0.04f);
            break;
        case Type::Booster:
            Boost(rival, 1.0f, 0.0f, 0.0f);
            if (!paused && !rival.grounded) Boost(rival, 2.0f, 10.0f, 0.1f);
            StartSequence(rival.Jump());
            break;
        case Type::SideBooster:
            if (!paused) Boost(rival, 0.5f, 0.5f, 0.04f);
            break;
        case Type::Vaultable:
            if (!paused) Boost(rival, 0.5f, 0.5f, 0.04f);
            StartSequence(rival.Vault());
            break;
    }
}

}  // namespace game
