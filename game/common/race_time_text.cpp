#include "game/common/race_time_text.h"

#include <algorithm>
#include <cstdio>

namespace game {

void FormatRaceTime(int64_t milliseconds, std::string& out) {
    // Hundredths are cut, not rounded: the clock never shows a time not yet reached.
    const long long hundredths = std::clamp<int64_t>(milliseconds, 0, 5999999) / 10;
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", hundredths / 6000,
                                hundredths / 100 % 60, hundredths % 100);
    out.assign(text, static_cast<size_t>(std::max(n, 0)));
}

std::string RaceTimeText(int64_t milliseconds) {
    std::string s;
    FormatRaceTime(milliseconds, s);
    return s;
}

}  // namespace game
