#pragma once
// A recorded run: everything a race is a function of, so that replaying it
// headless reproduces the race exactly. A JSON object:
//
//   "level"       the level number the HUD shows
//   "scene"       the race scene's build index (level + 1)
//   "seed"        the seed the race's random draws were made from
//   "character"   the player's character number
//   "time"        the finishing time the run claims, seconds
//   "place"       the finishing place the run claims
//   "frameCount"  frames in the stream
//   "clock"       the game clock when the race scene was made, before its
//                 first frame: "time", "fixedTime", "frame", "step"
//   "frames"      the packed stream of every frame's time step and input
//                 (engine/input/input_stream.h), base64
//
// Reading checks every field; anything else is a RunFileError saying what is
// wrong. Files larger than kMaxRunFileBytes are refused before they are read.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

struct RunFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct RunClock {
    double time = 0;
    double fixedTime = 0;
    long long frame = 0;
    long long step = 0;
};

struct RunFile {
    int level = 0;
    int scene = 0;
    uint64_t seed = 0;
    int character = 0;
    double time = 0;  // seconds, to the millisecond
    int place = 0;
    long long frameCount = 0;
    RunClock clock;
    std::string frames;  // the packed stream, raw bytes

    int64_t Milliseconds() const;
};

// Several minutes of play at an uneven frame rate fit in well under a megabyte.
constexpr size_t kMaxRunFileBytes = 4 << 20;
// The longest race a run may claim, seconds.
constexpr double kMaxRunSeconds = 3600;
// A race longer than this is no race (the engine's frames last at least a microsecond).
constexpr long long kMaxRunFrames = 2'000'000;

RunFile ParseRunFile(std::string_view text);
std::string WriteRunFile(const RunFile& run);
// Reads and parses the file at `path`; throws RunFileError naming it.
RunFile LoadRunFile(const std::string& path);
// Writes through a file beside it, so a crash leaves the old run or the new one.
void SaveRunFile(const std::string& path, const RunFile& run);

}  // namespace game
