/*
 * Turns a finishing time into a medal, and a medal into its label and badge colour.
 */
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

glm::vec4 MedalColour(Medal medal, glm::vec4 none) {
    switch (medal) {
        case Medal::Gold:
            return {0.98f, 0.76f, 0.2f, 1};
        case Medal::Silver:
            return {0.8f, 0.83f, 0.88f, 1};
        case Medal::Bronze:
            return {0.82f, 0.52f, 0.28f, 1};
        case Medal::None:
            break;
    }
    return none;
}

Medal MedalTimes::For(int64_t milliseconds) const {
    // A time on the mark earns the medal: the marks are whole milliseconds too.
    auto within = [milliseconds](float seconds) {
        // Adding 0.5 rounds to the nearest millisecond: 45.3f is held slightly below 45.3, and
        // truncation alone would give 45299 instead of 45300. A mark of 0 is never met.
        return seconds > 0 && milliseconds <= static_cast<int64_t>(seconds * 1000.0 + 0.5);
    };
    // The best medal is tested first, because a time within gold is normally within silver and
    // bronze too.
    if (within(gold)) return Medal::Gold;
    if (within(silver)) return Medal::Silver;
    if (within(bronze)) return Medal::Bronze;
    return Medal::None;
}

}  // namespace game
