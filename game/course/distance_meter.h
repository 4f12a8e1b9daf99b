#pragma once
// On every runner: its distance to the flag, its place in the race and the
// place shown as an ordinal label ("1st", "2nd", ...). A rival's meter also
// gives the rival a display name.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/widget.h"

namespace game {

class DistanceMeter : public engine::Component {
  public:
    engine::Ref<engine::Text> playerName;
    // The player's runner gets the HUD's place label here when the race scene starts.
    engine::Ref<engine::Text> playerPos;
    std::vector<std::string> playerNames;  // names a rival may be given
    float distance = 0;                    // to the flag, written by the finish line
    int positionInRace = 1;                // 1 = leading

    void Start() override;
    void Update() override;  // ShowPlace
    // Writes the place label from positionInRace (a place of 0 or less leaves it).
    void ShowPlace();
};

// "1st", "2nd", "3rd", then "<n>th" from 4 up; empty for 0 or less (the label stays).
std::string PlaceLabel(int place);

}  // namespace game
