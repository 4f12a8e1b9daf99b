#include "game/course/distance_meter.h"

#include <fmt/format.h>

#include "engine/app/engine.h"
#include "game/common/tags.h"

namespace game {

std::string PlaceLabel(int place) {
    switch (place) {
        case 1:
            return "1st";
        case 2:
            return "2nd";
        case 3:
            return "3rd";
        default:
            return place >= 4 ? fmt::format("{}th", place) : std::string();
    }
}

void DistanceMeter::Start() {
    // Only rivals get a drawn name; the player's label stays as the scene has it.
    if (tag() != kEnemyTag || !playerName) return;
    int pick = engine().random.Range(0, static_cast<int>(playerNames.size()));
    playerName->text = playerNames.at(static_cast<size_t>(pick));
}

void DistanceMeter::Update() {
    ShowPlace();
}

void DistanceMeter::ShowPlace() {
    if (positionInRace <= 0 || !playerPos) return;
    // Short labels fit the string's own buffer, so this allocates nothing.
    std::string label = PlaceLabel(positionInRace);
    if (playerPos->text != label) playerPos->text = label;
}

}  // namespace game
