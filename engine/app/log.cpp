#include "engine/app/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace engine {

std::string EscapedForLog(std::string_view text, size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Stop before a character whose escape would pass the limit, and never
        // inside a UTF-8 sequence (whose later bytes are 10xxxxxx).
        if (out.size() >= maxBytes && (c & 0xc0) != 0x80) {
            out += "...";
            break;
        }
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void Log::Write(Level level, std::string_view text) {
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
