/*
 * Keeps the rows of a standings panel in race order by sliding them up and down. Start() finds the
 * finish flag, shows the rows its runners' meters write into, remembers the player's meter and
 * hides the places; Update() then reads the flag's list and moves each row towards the slot of its
 * index. Without a flag the rows stay hidden and Update() does nothing.
 */
#include "game/hud/standings_board.h"

#include <algorithm>
#include <cmath>

#include "engine/app/engine.h"
#include "engine/core/scene.h"
#include "game/common/tags.h"
#include "game/course/distance_meter.h"
#include "game/course/end_flag.h"
#include "game/race/game_manager.h"

namespace game {

engine::Node* StandingsBoard::RowOf(const DistanceMeter& meter) {
    return meter.playerName ? meter.playerName->node().parent() : nullptr;
}

void StandingsBoard::Start() {
    flag_ = engine::Ref<EndFlag>(scene().FindObjectOfType<EndFlag>(true));
    // Rows of this board that no runner writes into stay hidden.
    for (int i = 0; i < node().childCount(); ++i) {
        engine::Node* row = node().child(i);
        topY_ = i == 0 ? row->localPosition().y : std::max(topY_, row->localPosition().y);
        row->SetActive(false);
    }
    if (!flag_) return;
    for (const engine::Ref<DistanceMeter>& meter : flag_->distanceFromtheEnd) {
        if (!meter) continue;
        engine::Node* row = RowOf(*meter);
        if (!row || row->parent() != &node()) continue;
        row->SetActive(true);
        if (meter->tag() == kPlayerTag) {
            playerMeter_ = meter;
            if (auto* image = row->GetComponent<engine::Image>()) image->color = playerRowColor;
        }
    }
    ShowPlaces(false);
}

void StandingsBoard::ShowPlaces(bool shown) {
    // placesShown_ starts true, so the call with false in Start() does take effect; later calls
    // act on a change alone.
    if (shown == placesShown_ || !flag_) return;
    placesShown_ = shown;
    for (const engine::Ref<DistanceMeter>& meter : flag_->distanceFromtheEnd) {
        if (!meter) continue;
        const engine::Ref<engine::Text>& label =
            meter.get() == playerMeter_.get() ? playerPlace : meter->playerPos;
        if (label) label->node().SetActive(shown);
    }
}

void StandingsBoard::Update() {
    if (!flag_) return;
    const GameManager* race = GameManager::Instance.get();
    ShowPlaces(race && race->gameStarted);

    // The finish line keeps its list in standing order: row j goes to the j-th place.
    const float step = std::min(1.0f, rowSpeed * engine().clock.frameDeltaTime);
    const auto& standings = flag_->distanceFromtheEnd;
    for (size_t j = 0; j < standings.size(); ++j) {
        if (!standings[j]) continue;
        engine::Node* row = RowOf(*standings[j]);
        if (!row || row->parent() != &node()) continue;
        glm::vec3 p = row->localPosition();
        // With topY_ 200 and rowHeight 44, the third place (j = 2) sits at 112.
        const float target = topY_ - static_cast<float>(j) * rowHeight;
        if (p.y == target) continue;
        // Each frame closes a share of the gap: with rowSpeed 12 and a frame of 0.02 seconds, step
        // is 0.24, so a gap of 44 shrinks by 10.56. Within half a unit the row snaps to the
        // target, which lets the equality test above skip it from then on.
        p.y = std::abs(target - p.y) < 0.5f ? target : p.y + (target - p.y) * step;
        row->SetLocalPosition(p);
    }

    if (playerMeter_ && playerPlace) {
        std::string label = PlaceLabel(playerMeter_->positionInRace);
        if (!label.empty() && playerPlace->text != label) playerPlace->text = label;
    }
}

}  // namespace game
