#pragma once
// A trigger volume at an obstacle or boost pad. A runner that enters it
// performs the move that suits the obstacle and gains speed; the player's
// runner also gets the boost sound, a haptic pulse and the speed effects, and
// its boosts stop at a speed cap. Moves started here are hosted here.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Enemy;
class PlayerScript;

class Obstacles : public engine::Component {
  public:
    enum class ObstaclesTypes : int32_t {
        JumpOver = 0,     // low obstacle to leap over
        GoUnder = 1,      // overhead bar to roll under
        Booster = 2,      // pad that throws the runner into a jump
        SideBooster = 3,  // strip that only adds speed
        Vaultable = 4,    // block to vault
    };

    // The player's boosts stop once its speed is this far above its default.
    static constexpr float kPlayerSpeedCap = 4.0f;
    // From this speed on (before the contact's boost) the trail shows.
    static constexpr float kTrailSpeed = 5.5f;
    static constexpr int kSpeedLinesPerContact = 50;

    engine::Ref<PlayerScript> player;  // found at scene start
    ObstaclesTypes obstaclesType = ObstaclesTypes::JumpOver;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void PlayerContact();
    // The standard player boost; false when capped or paused.
    bool BoostPlayer(float speed, float jump, float playback);
    void RivalContact(Enemy& rival);
};

}  // namespace game
