#pragma once
// The times of the results window. At the finish it takes the player's time,
// the medal the level's medal times give it, and stores both as the level's
// record (a better time becomes the best, a better medal the medal); then it
// writes the time, the best time ("NEW BEST" when beaten) and the medal into
// the window's labels, and the reward once the results have drawn it. Races
// of a scene without a build index (a file) are shown but not recorded.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/widget.h"
#include "game/race/level_records.h"

namespace game {

class ResultsTimes : public engine::Component {
  public:
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> bestText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> medalText;
    engine::Ref<engine::Image> medalBadge;  // shown in the medal's colour, hidden without one

    void Update() override;

    bool recorded() const { return recorded_; }
    int64_t milliseconds() const { return milliseconds_; }
    Medal medal() const { return medal_; }
    bool newBest() const { return newBest_; }

  private:
    void Record();

    bool recorded_ = false;
    int64_t milliseconds_ = 0;
    Medal medal_ = Medal::None;
    bool newBest_ = false;
    int rewardShown_ = 0;
};

}  // namespace game
