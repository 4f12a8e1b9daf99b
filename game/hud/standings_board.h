#pragma once
// The standings panel: one row per runner (its name and place labels, which
// the runners' meters write), kept in place order by moving the rows, the
// player's own row highlighted and given its place (the player's meter writes
// its place into the big HUD label instead), and no places before the start.
// Rows that no runner uses are hidden.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/widget.h"

namespace game {

class DistanceMeter;
class EndFlag;

class StandingsBoard : public engine::Component {
  public:
    float rowHeight = 44;                   // reference pixels from one row to the next
    engine::Ref<engine::Text> playerPlace;  // the place label of the player's row
    glm::vec4 playerRowColor{0.15f, 0.55f, 0.95f, 0.95f};
    float rowSpeed = 12;  // how fast a row slides to its new place (per second, of the gap)

    void Start() override;
    void Update() override;

    // The row a runner's meter writes into: the parent of its name label.
    static engine::Node* RowOf(const DistanceMeter& meter);

  private:
    void ShowPlaces(bool shown);

    engine::Ref<EndFlag> flag_;
    engine::Ref<DistanceMeter> playerMeter_;
    bool placesShown_ = true;
    float topY_ = 0;  // where the first row sits: the highest row of the scene
};

}  // namespace game
