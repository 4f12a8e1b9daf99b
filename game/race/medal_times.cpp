#include "game/race/medal_times.h"

namespace game {

const char* MedalName(Medal medal) {
    switch (medal) {
        case Medal::Gold:
            return "GOLD";
        case Medal::Silver:
            return "SILVER";
        case Medal::Bronze:
            return "BRONZE";
        case Medal::None:
            break;
    }
    return "";
}

Medal MedalTimes::For(int64_t milliseconds) const {
    // A time on the mark earns the medal: the marks are whole milliseconds too.
    auto within = [milliseconds](float seconds) {
        return seconds > 0 && milliseconds <= static_cast<int64_t>(seconds * 1000.0 + 0.5);
    };
    if (within(gold)) return Medal::Gold;
    if (within(silver)) return Medal::Silver;
    if (within(bronze)) return Medal::Bronze;
    return Medal::None;
}

}  // namespace game
