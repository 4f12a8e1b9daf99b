#pragma once
// The coin flight of the results: switched on, it bursts `coinsCount` coins
// from the middle of the screen, lets them fly out for a second, then pulls
// each one to the coin counter (`reachPos`) at the speed that covers its own
// start distance in `pTime` seconds, and makes it transparent once it is
// there. It works in the interface's screen pixels.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fx/particle_system.h"
#include "engine/time/sequence.h"
#include "engine/ui/widget.h"

namespace game {

class ParticleControlScript : public engine::Component {
  public:
    static constexpr float kSpreadTime = 1.0f;  // the burst flies out before the pull
    static constexpr float kArrived = 0.05f;    // pixels from the target: a coin is in
    static constexpr float kPullLength = 0.5f;  // of `timer`, which runs at half rate
    static constexpr float kTimerRate = 0.5f;

    int coinsCount = 0;  // set by the results before the burst is switched on
    float timer = 0;     // the pull's clock, at half rate; 0 at rest
    float pTime = 1;     // seconds each coin takes over its start distance
    engine::Ref<engine::Widget> reachPos;

    // Switched on: a flight from the screen's centre to `reachPos`.
    void OnEnable() override;
    // Puts the burst at `pos` (screen pixels) and flies its coins to `targetUI`.
    void PlayControlledParticles(glm::vec3 pos, engine::Ref<engine::Widget> targetUI);
    engine::Sequence CoinFlight(engine::Ref<engine::ParticleSystem> emitter,
                                engine::Ref<engine::Widget> target);

    // One recorded start per coin that was alive when the pull began.
    const std::vector<glm::vec3>& startPositions() const { return startPositions_; }

  private:
    void PullStep(engine::ParticleSystem& emitter, const engine::Widget& target, float dt);

    std::vector<glm::vec3> startPositions_;
    std::vector<engine::Particle> particles_;  // the live coins, read and written back each step
};

}  // namespace game
