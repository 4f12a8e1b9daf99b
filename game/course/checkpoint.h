#pragma once
// A gate across the course: the respawn point of every runner that passes it,
// and the choice of the next target platform for a passing rival.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class PlayerScript;

class Checkpoint : public engine::Component {
  public:
    engine::Ref<PlayerScript> player;  // found at scene start
    // Platforms a rival may aim for after this gate; may be empty.
    std::vector<engine::Ref<engine::Node>> correspondingPlatform;
    // What each of those platforms' lanes pays in speed, one value each; a
    // rival takes the best one as often as its skill says, and draws among
    // them all otherwise. Without values every rival draws.
    std::vector<float> laneValues;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    size_t PickPlatform(float skill);
};

}  // namespace game
