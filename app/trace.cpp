/*
 * Turns Type.field names into columns once, then formats a line of JSON from them at each step.
 * The constructor resolves the names through the engine's registry, so a bad one fails before any
 * line is written. Each step looks its objects up again, so a column can turn to null and back as
 * the scene changes. The Step without an argument builds its line through the other one, and does
 * nothing until Open has made a file.
 */
#include "app/trace.h"

#include <fmt/format.h>

#include <iterator>
#include <nlohmann/json.hpp>

#include "app/find_object.h"
#include "app/options.h"
#include "engine/app/engine.h"

namespace app {

Trace::Trace(engine::Engine& engine, const std::vector<std::string>& fields) : engine_(engine) {
    for (const auto& f : fields) {
        size_t dot = f.find('.');
        // Without a dot, find gives npos and npos + 1 wraps to 0, so "Runner" becomes both type
        // and field name.
        std::string typeName = f.substr(0, dot), fieldName = f.substr(dot + 1);
        const engine::TypeInfo* type = engine.registry.Find(typeName);
        if (!type) throw UsageError(fmt::format("--trace-fields: unknown type \"{}\"", typeName));
        const engine::FieldInfo* field = fieldName == "position" ? nullptr : type->field(fieldName);
        if (fieldName != "position" && !field)
            throw UsageError(
                fmt::format("--trace-fields: {} has no field \"{}\"", typeName, fieldName));
        // dump() quotes and escapes the label here, so Step can write it as a JSON key unchanged.
        columns_.push_back({nlohmann::json(f).dump(), type, field});
    }
    line_.reserve(256);
}

void Trace::Open(const std::string& file) {
    file_.reset(std::fopen(file.c_str(), "w"));
    if (!file_) throw UsageError(fmt::format("--trace: cannot write \"{}\"", file));
#ifdef __EMSCRIPTEN__
    // The page reads the trace while the game runs (the file is in memory):
    // each step's line is there once the step is done.
    std::setvbuf(file_.get(), nullptr, _IOLBF, 0);
#endif
}

void Trace::Step(std::string& out) const {
    auto to = std::back_inserter(out);
    fmt::format_to(to, "{{\"step\":{},\"time\":{}", engine_.clock.stepCount,
                   engine_.clock.fixedTime);
    for (const Column& c : columns_) {
        fmt::format_to(to, ",{}:", c.label);
        engine::Component* target = FindFirst(engine_, *c.type);
        if (!target) {
            out += "null";
        } else if (!c.field) {
            glm::vec3 p = target->node().position();
            fmt::format_to(to, "[{},{},{}]", p.x, p.y, p.z);
        } else {
            out += c.field->write(*target).dump();
        }
    }
    out += "}\n";
}

void Trace::Step() {
    if (!file_) return;
    line_.clear();
    Step(line_);
    std::fwrite(line_.data(), 1, line_.size(), file_.get());
}

}  // namespace app
