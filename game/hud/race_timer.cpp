/*
 * Finds its label once in Awake, then formats the race time, or zero without a race manager, on
 * every update.
 */
#include "game/hud/race_timer.h"

#include "game/common/race_time_text.h"
#include "game/race/game_manager.h"

namespace game {

void RaceTimer::Awake() {
    label_ = engine::Ref<engine::Text>(node().GetComponent<engine::Text>());
}

void RaceTimer::Update() {
    const GameManager* race = GameManager::Instance.get();
    FormatRaceTime(race ? race->RaceMilliseconds() : 0, shown_);
    // Assigns only on a change, so frames with the same text leave the label untouched.
    if (label_ && label_->text != shown_) label_->text = shown_;
}

}  // namespace game
