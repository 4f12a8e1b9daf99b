#pragma once
// The finish line: drives the player's progress bar, ranks every runner by its
// distance to the flag each frame, counts rivals that cross as finished ahead
// and ends the race when the player's runner crosses.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/widget.h"

namespace game {

class DistanceMeter;
class PlayerScript;

class EndFlag : public engine::Component {
  public:
    engine::Ref<engine::Slider> progressSlider;  // found at scene start
    float distanceBetweenPlayer = 0;
    float distanceBeweenPlayerAtStart = 0;
    engine::Ref<PlayerScript> player;  // found at scene start
    // Every runner's meter, in standing order after each frame.
    std::vector<engine::Ref<DistanceMeter>> distanceFromtheEnd;
    engine::Ref<engine::Node> playerParent;  // its children are all the runners
    int startPos = 0;                        // rivals that have crossed

    // The race record for the finish line's log line.
    int playerFalls = 0;  // the player's falls into a catcher
    int rivalFalls = 0;   // all the rivals' falls into a catcher

    float DistanceFinder(const engine::Node& runner) const;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void SortStandings();
    void FinishRival(engine::Node& rival);
    void FinishPlayer();
    void MoveToNextFinishingPlace(const DistanceMeter* meter);
    void LogFinish();
};

}  // namespace game
