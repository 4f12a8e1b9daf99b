#pragma once
// A headless run's timed input: one JSON object per line, each acting once,
// before the Tick of the frame where its "frame" (counted from 0) or "time"
// (game seconds) is reached.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace engine {
class TypeRegistry;
}

namespace app {

// "file:line: what".
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ScriptAction {
    enum class Kind { Call, Stick, Axis, Key };
    int line = 0;
    std::optional<long long> frame;
    std::optional<double> time;
    Kind kind = Kind::Call;
    std::string type, operation;  // Call: "Type.Operation"
    std::optional<int> argument;  // Call: "value", for an operation that takes a whole number
    std::string axis;             // Axis
    float value = 0;              // Stick, Axis
    engine::Key key = engine::Key::Escape;
};

struct Script {
    std::string file;
    std::vector<ScriptAction> actions;
    std::string Where(const ScriptAction& a) const { return file + ":" + std::to_string(a.line); }
};

// The largest script read: a line per frame of an hour's race is far less.
inline constexpr size_t kMaxScriptBytes = size_t{16} << 20;

// Throws ScriptError naming the line. Blank lines are skipped.
Script ParseScript(std::string_view text, const std::string& file);
Script LoadScript(const std::string& file);
// The errors that can be found before the run: unknown types and operations.
void CheckScript(const Script& script, const engine::TypeRegistry& registry);

}  // namespace app
