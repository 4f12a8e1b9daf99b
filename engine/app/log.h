#pragma once
// The log: information and error lines. Lines are kept in memory (so tests
// can read them) and echoed when `echo` is on: errors to stderr, information
// lines to stderr too unless `infoToStdout` (headless runs report there).
// Debug lines (a developer's trace, such as one per coin per frame) are
// dropped unless `debug` is on; then they are kept and echoed to stderr.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Text from outside the game (a file, a setting, a saved value) as a log line
// may show it: control characters and backslashes escaped (\n, \x1b, ...),
// so it can never start a line of its own, and cut to `maxBytes` with "..."
// on a character boundary.
std::string EscapedForLog(std::string_view text, size_t maxBytes = 200);

// Every line written is cut to this, its control characters (but tabs) escaped.
inline constexpr size_t kMaxLogLineBytes = 4000;

class Log {
  public:
    enum class Level { Info, Error, Debug };
    struct Line {
        Level level;
        std::string text;
    };

    void Info(std::string_view text) { Write(Level::Info, text); }
    void Error(std::string_view text) { Write(Level::Error, text); }
    void Debug(std::string_view text) {
        if (debug) Write(Level::Debug, text);
    }
    void Write(Level level, std::string_view text);

    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }
    bool echo = true;
    bool infoToStdout = false;
    bool debug = false;
    size_t maxLines = 10000;  // the oldest half goes when this is reached

  private:
    std::vector<Line> lines_;
};

}  // namespace engine
