#pragma once
// A race time as the HUD, the results and the level list show it:
// minutes, seconds and hundredths ("1:05.42").
#include <cstdint>
#include <string>

namespace game {

// Writes into `out` (short enough to stay in the string's own buffer, so a
// label updated every frame allocates nothing).
void FormatRaceTime(int64_t milliseconds, std::string& out);
std::string RaceTimeText(int64_t milliseconds);

}  // namespace game
