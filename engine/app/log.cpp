#include "engine/app/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

// Control characters as escapes, and the text cut to `maxBytes` (on a
// character boundary, marked "..."). `all`: backslashes and tabs too, so
// the escaped text reads back unambiguously.
std::string Escape(std::string_view text, size_t maxBytes, bool all) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 8);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Never cut inside a UTF-8 sequence (whose later bytes are 10xxxxxx).
        if (out.size() >= maxBytes && (c & 0xc0) != 0x80) {
            out += "...";
            break;
        }
        if (c == '\\' && all) {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += all ? "\\t" : "\t";
        } else if (c < 0x20 || c == 0x7f) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += ch;
        }
    }
    return out;
}

bool Plain(std::string_view text) {
    if (text.size() > kMaxLogLineBytes) return false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
    }
    return true;
}

}  // namespace

std::string EscapedForLog(std::string_view text, size_t maxBytes) {
    return Escape(text, maxBytes, true);
}

void Log::Write(Level level, std::string_view text) {
    if (lines_.size() >= maxLines) lines_.erase(lines_.begin(), lines_.begin() + lines_.size() / 2);
    // One line of the log is one line: whatever outside text a line carries
    // cannot start another (a forged "results:" line), nor run on for ever.
    lines_.push_back(
        {level, Plain(text) ? std::string(text) : Escape(text, kMaxLogLineBytes, false)});
    text = lines_.back().text;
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
