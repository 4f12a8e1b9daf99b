/*
 * Reads and writes a run as a JSON document, with its frames carried as base64 of bytes that are
 * not interpreted here. LoadRunFile checks the size, reads the text and hands it to ParseRunFile,
 * which checks each field as it fills the RunFile. Refusals are thrown as RunFileError, which
 * callers such as the ghost catch and log. SaveRunFile puts WriteRunFile's text in place by way of
 * a temporary file.
 */
#include "game/runs/run_file.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/base64.h"
#include "game/common/characters.h"

namespace game {

using nlohmann::json;

int64_t RunFile::Milliseconds() const {
    // Rounds to the nearest millisecond: 12.3456 seconds gives 12346.
    return std::llround(time * 1000);
}

namespace {

constexpr int kFormat = 1;
constexpr int kMaxPlace = 8;  // the player and seven rivals

// The message names the field or the problem but no file; LoadRunFile puts the path in front.
[[noreturn]] void Fail(const std::string& what) {
    throw RunFileError(what);
}

const json& Field(const json& doc, const char* name) {
    auto it = doc.find(name);
    if (it == doc.end()) Fail(fmt::format("\"{}\" is missing", name));
    return *it;
}

long long Whole(const json& doc, const char* name, long long lo, long long hi) {
    const json& v = Field(doc, name);
    // True for signed and unsigned integers alike, but not for 3.0, which the parser stores as a
    // floating-point number.
    if (!v.is_number_integer()) Fail(fmt::format("\"{}\" is not a whole number", name));
    const long long n = v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(hi)
                            ? hi + 1
                            : v.get<long long>();
    if (n < lo || n > hi) Fail(fmt::format("\"{}\" is outside {} to {}", name, lo, hi));
    return n;
}

double Real(const json& doc, const char* name, double lo, double hi) {
    const json& v = Field(doc, name);
    if (!v.is_number()) Fail(fmt::format("\"{}\" is not a number", name));
    const double d = v.get<double>();
    // NaN would slip through both comparisons, so finiteness is tested as well.
    if (!std::isfinite(d) || d < lo || d > hi)
        Fail(fmt::format("\"{}\" is outside {} to {}", name, lo, hi));
    return d;
}

}  // namespace

RunFile ParseRunFile(std::string_view text) {
    if (text.size() > kMaxRunFileBytes) Fail("larger than a run file can be");
    // The false turns off the parser's exceptions: bad text comes back as a discarded value and is
    // reported as a RunFileError like the rest.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) Fail("not JSON");
    if (!doc.is_object()) Fail("not a JSON object");
    // The key is optional: a document without it is read as format 1, and any other number is
    // refused.
    if (doc.contains("format") && Whole(doc, "format", kFormat, kFormat) != kFormat)
        Fail("an unknown format");
    RunFile run;
    run.scene = static_cast<int>(Whole(doc, "scene", 1, std::numeric_limits<int>::max()));
    run.level = static_cast<int>(Whole(doc, "level", 0, std::numeric_limits<int>::max()));
    // Scene 4 has to come with level 3, the same offset the ghost uses for its build index.
    if (run.level != run.scene - 1)
        Fail(fmt::format("level {} is not the level of scene {}", run.level, run.scene));
    const json& seed = Field(doc, "seed");
    // A seed may use all 64 bits, more than the long long that Whole returns, so it is checked
    // here by itself.
    if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<long long>() >= 0))
        Fail("\"seed\" is not a whole number of 0 or more");
    run.seed = seed.get<uint64_t>();
    run.character = static_cast<int>(Whole(doc, "character", 0, kCharacterCount - 1));
    // The least time is one millisecond, the smallest step WriteRunFile keeps; anything that
    // rounded to 0 could not be read back.
    run.time = Real(doc, "time", 0.001, kMaxRunSeconds);
    run.place = static_cast<int>(Whole(doc, "place", 1, kMaxPlace));
    run.frameCount = Whole(doc, "frameCount", 1, kMaxRunFrames);
    const json& clock = Field(doc, "clock");
    if (!clock.is_object()) Fail("\"clock\" is not an object");
    constexpr double kLongest = 1e9;  // seconds of game time: decades of play
    run.clock.time = Real(clock, "time", 0, kLongest);
    // Bounded by the clock time just read, so "time" has to be parsed first.
    run.clock.fixedTime = Real(clock, "fixedTime", 0, run.clock.time);
    run.clock.frame = Whole(clock, "frame", 0, std::numeric_limits<long long>::max());
    run.clock.step = Whole(clock, "step", 0, std::numeric_limits<long long>::max());
    const json& frames = Field(doc, "frames");
    if (!frames.is_string()) Fail("\"frames\" is not a string");
    std::optional<std::string> bytes = engine::DecodeBase64(frames.get_ref<const std::string&>());
    if (!bytes) Fail("\"frames\" is not base64");
    run.frames = std::move(*bytes);
    return run;
}

std::string WriteRunFile(const RunFile& run) {
    // Keys in the order a reader looks for them: what the run is first, its frames last.
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["format"] = kFormat;
    doc["level"] = run.level;
    doc["scene"] = run.scene;
    doc["seed"] = run.seed;
    doc["character"] = run.character;
    // Stored in whole milliseconds: 83.4567 is written as 83.457, so a saved time may differ
    // slightly from the one in memory.
    doc["time"] = static_cast<double>(run.Milliseconds()) / 1000.0;
    doc["place"] = run.place;
    doc["frameCount"] = run.frameCount;
    doc["clock"] = nlohmann::ordered_json{{"time", run.clock.time},
                                          {"fixedTime", run.clock.fixedTime},
                                          {"frame", run.clock.frame},
                                          {"step", run.clock.step}};
    // Raw bytes could not go in as they are, since dump throws on a string that is not valid
    // UTF-8.
    doc["frames"] = engine::EncodeBase64(run.frames);
    return doc.dump() + "\n";
}

RunFile LoadRunFile(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw RunFileError(fmt::format("{}: cannot read it ({})", path, ec.message()));
    // Checked before reading, so an oversized file is never taken into memory. ParseRunFile has
    // the same limit for text that comes from elsewhere.
    if (size > kMaxRunFileBytes)
        throw RunFileError(fmt::format("{}: {} bytes, more than a run file can be ({})", path, size,
                                       kMaxRunFileBytes));
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that would not open is caught here. An empty one passes and is refused by the parser
    // as not JSON.
    if (!in && !in.eof()) throw RunFileError(fmt::format("{}: cannot read it", path));
    try {
        return ParseRunFile(text.str());
    } catch (const RunFileError& e) {
        throw RunFileError(fmt::format("{}: {}", path, e.what()));
    }
}

void SaveRunFile(const std::string& path, const RunFile& run) {
    // Written beside its final name and renamed onto it last, so an error thrown while writing
    // leaves the earlier run as it was. The folder has to exist already, and the inner block
    // closes the stream before the rename.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << WriteRunFile(run);
        if (!out) throw RunFileError(fmt::format("{}: cannot write it", temporary));
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) throw RunFileError(fmt::format("{}: cannot write it ({})", path, ec.message()));
}

}  // namespace game
