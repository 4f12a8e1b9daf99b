/*
 * Turns script text into a list of timed input actions and reports the first mistake with its file
 * and line. ParseScript cuts the text into lines and hands each JSON object to ReadWhen for its
 * moment, then to ReadAction for what it does; both fill the same ScriptAction. These helpers
 * throw std::invalid_argument without a position, and ParseScript adds the position as it
 * rethrows. CheckScript is a separate, later step because it needs the type registry, which
 * parsing does without.
 */
#include "app/script.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/bounded_file.h"
#include "engine/core/type_registry.h"

namespace app {
namespace {

using nlohmann::json;

// Names are matched with their exact case, so "left" is refused. The array size must equal the
// number of rows: a larger one would leave null names, which the string comparison in ReadAction
// cannot take.
constexpr std::array<std::pair<const char*, engine::Key>, 10> kKeys = {{
    {"Escape", engine::Key::Escape},
    {"Left", engine::Key::Left},
    {"Right", engine::Key::Right},
    {"Up", engine::Key::Up},
    {"Down", engine::Key::Down},
    {"A", engine::Key::A},
    {"D", engine::Key::D},
    {"Space", engine::Key::Space},
    {"Enter", engine::Key::Enter},
    {"F11", engine::Key::F11},
}};

// Both bounds are inclusive, so a stick value of -1 or 1 passes. The range is tested on the
// double, before narrowing to float.
float Number(const json& j, const char* name, float lo, float hi) {
    if (!j.is_number()) throw std::invalid_argument(fmt::format("\"{}\" must be a number", name));
    double v = j.get<double>();
    if (v < lo || v > hi)
        throw std::invalid_argument(fmt::format("\"{}\" must lie in [{}, {}]", name, lo, hi));
    return static_cast<float>(v);
}

void ReadWhen(const json& o, ScriptAction& a) {
    bool hasFrame = o.contains("frame"), hasTime = o.contains("time");
    // Equal flags mean both fields or neither, and either case leaves the moment undefined.
    if (hasFrame == hasTime)
        throw std::invalid_argument("give exactly one of \"frame\" and \"time\"");
    if (hasFrame) {
        const json& f = o["frame"];
        // A literal such as 3.0 is refused too, since the JSON library stores it as floating
        // point.
        if (!f.is_number_integer() || f.get<long long>() < 0)
            throw std::invalid_argument("\"frame\" must be a whole number, 0 or more");
        a.frame = f.get<long long>();
    } else {
        const json& t = o["time"];
        if (!t.is_number() || t.get<double>() < 0)
            throw std::invalid_argument("\"time\" must be a number of seconds, 0 or more");
        a.time = t.get<double>();
    }
}

void ReadAction(const json& o, ScriptAction& a) {
    // Each contains() adds 0 or 1, so the sum counts the actions named. Exactly one must be
    // present before the branches below index into the const object, where looking up an absent
    // key is not allowed.
    int actions = o.contains("call") + o.contains("stick") + o.contains("axis") + o.contains("key");
    if (actions != 1)
        throw std::invalid_argument(
            "give exactly one of \"call\", \"stick\", \"axis\" and \"key\"");
    // Misspelt fields are errors rather than silently ignored. "value" counts as known only beside
    // "axis" or "call": {"frame":0,"stick":0.5,"value":1} is refused.
    for (auto& [name, _] : o.items())
        if (name != "frame" && name != "time" && name != "call" && name != "stick" &&
            name != "axis" && name != "key" &&
            !(name == "value" && (o.contains("axis") || o.contains("call"))))
            throw std::invalid_argument(fmt::format("unknown field \"{}\"", name));
    if (o.contains("call")) {
        const json& c = o["call"];
        // A non-string becomes empty text, which has no dot and so gets the same message as a
        // malformed name.
        std::string text = c.is_string() ? c.get<std::string>() : "";
        size_t dot = text.find('.');
        // Both halves must be non-empty: in "A." the dot is at 1 and the size is 2, so it fails.
        // The first dot splits, so "A.B.C" gives type "A" and operation "B.C".
        if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
            throw std::invalid_argument("\"call\" must be \"Type.Operation\"");
        a.kind = ScriptAction::Kind::Call;
        a.type = text.substr(0, dot);
        a.operation = text.substr(dot + 1);
        if (o.contains("value")) {
            const json& v = o["value"];
            if (!v.is_number_integer() || v.get<long long>() < INT32_MIN ||
                v.get<long long>() > INT32_MAX)
                throw std::invalid_argument("a call's \"value\" must be a 32-bit whole number");
            a.argument = static_cast<int>(v.get<long long>());
        }
    } else if (o.contains("stick")) {
        a.kind = ScriptAction::Kind::Stick;
        a.value = Number(o["stick"], "stick", -1, 1);
    } else if (o.contains("axis")) {
        if (!o["axis"].is_string()) throw std::invalid_argument("\"axis\" must be an axis name");
        a.kind = ScriptAction::Kind::Axis;
        a.axis = o["axis"].get<std::string>();
        // The game reads one axis; any other name is a typo that would do nothing.
        if (a.axis != "Horizontal")
            throw std::invalid_argument(
                fmt::format("unknown axis \"{}\" (the axis is \"Horizontal\")", a.axis));
        if (!o.contains("value")) throw std::invalid_argument("\"axis\" needs a \"value\"");
        a.value = Number(o["value"], "value", -1, 1);
    } else {
        const json& k = o["key"];
        std::string name = k.is_string() ? k.get<std::string>() : "";
        auto it =
            std::find_if(kKeys.begin(), kKeys.end(), [&](auto& p) { return name == p.first; });
        if (it == kKeys.end()) throw std::invalid_argument(fmt::format("unknown key {}", k.dump()));
        a.kind = ScriptAction::Kind::Key;
        a.key = it->second;
    }
}

}  // namespace

Script ParseScript(std::string_view text, const std::string& file) {
    Script script;
    script.file = file;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline still counts; start then passes the end of the text and
        // the loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before the blank-line test, so reported numbers match the file.
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        ScriptAction a;
        a.line = lineNumber;
        try {
            json o = json::parse(line);
            if (!o.is_object()) throw std::invalid_argument("a line must be one JSON object");
            ReadWhen(o, a);
            ReadAction(o, a);
        } catch (const json::exception& e) {
            throw ScriptError(fmt::format("{}:{}: not JSON: {}", file, lineNumber, e.what()));
        } catch (const std::invalid_argument& e) {
            throw ScriptError(fmt::format("{}:{}: {}", file, lineNumber, e.what()));
        }
        script.actions.push_back(std::move(a));
    }
    return script;
}

Script LoadScript(const std::string& file) {
    std::string error;
    const std::optional<std::string> text = engine::ReadBoundedFile(file, kMaxScriptBytes, error);
    if (!text) throw ScriptError(fmt::format("{}: cannot read the script: {}", file, error));
    return ParseScript(*text, file);
}

// Whether "value" was given, not what it is, picks the lookup: 0 still selects numberOperation.
// When that lookup fails, the other kind is tried only to word the error better.
void CheckScript(const Script& script, const engine::TypeRegistry& registry) {
    for (auto& a : script.actions) {
        if (a.kind != ScriptAction::Kind::Call) continue;
        const engine::TypeInfo* type = registry.Find(a.type);
        if (!type)
            throw ScriptError(fmt::format("{}: unknown type \"{}\"", script.Where(a), a.type));
        const bool found = a.argument ? type->numberOperation(a.operation) != nullptr
                                      : type->operation(a.operation) != nullptr;
        if (found) continue;
        if (!a.argument && type->numberOperation(a.operation))
            throw ScriptError(fmt::format("{}: {}.{} needs a \"value\" (a whole number)",
                                          script.Where(a), a.type, a.operation));
        if (a.argument && type->operation(a.operation))
            throw ScriptError(
                fmt::format("{}: {}.{} takes no \"value\"", script.Where(a), a.type, a.operation));
        throw ScriptError(
            fmt::format("{}: {} has no operation \"{}\"", script.Where(a), a.type, a.operation));
    }
}

}  // namespace app
