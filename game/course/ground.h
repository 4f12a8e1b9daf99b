#pragma once
// The catch volume below the course: a runner that falls into it goes back to
// its last checkpoint with its movement values reset. Only its position and
// those values change; it keeps its velocity and its target platform.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Enemy;
class PlayerScript;
class Runner;

class Ground : public engine::Component {
  public:
    engine::Ref<PlayerScript> player;  // found at scene start
    engine::Ref<Enemy> enemy;          // the rival caught last

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Where a runner goes back to: its last checkpoint, or where it started
    // the race when it has passed none.
    glm::vec3 RespawnPoint(const Runner& runner) const;

  private:
    struct StartPoint {
        engine::Ref<Runner> runner;
        glm::vec3 position;
    };
    std::vector<StartPoint> startPoints_;
};

}  // namespace game
