/*
 * Keeps log lines in memory, halving the list when it is full, and echoes them to the console with
 * a prefix by level.
 */
#include "engine/app/log.h"

#include <cstdio>

namespace engine {

void Log::Write(Level level, std::string_view text) {
    // At the default limit of 10000, the next write first drops the oldest 5000, so shifting the
    // list is rare.
    if (lines_.size() >= maxLines) lines_.erase(lines_.begin(), lines_.begin() + lines_.size() / 2);
    lines_.push_back({level, std::string(text)});
    if (!echo) return;
    bool error = level == Level::Error;
    bool info = level == Level::Info;
    std::fprintf(info && infoToStdout ? stdout : stderr, "%s%.*s\n",
                 error ? "error: " : (info ? "" : "debug: "), static_cast<int>(text.size()),
                 text.data());
}

bool Log::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int Log::Count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
