#pragma once
// The trace of a run: one JSON line per physics step with "step", "time"
// (game time) and each listed Type.field of the first object of that type;
// Type.position is its node's world position, a missing object gives null.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class TypeInfo;
struct FieldInfo;
}  // namespace engine

namespace app {

class Trace {
  public:
    // Resolves every field now; throws UsageError for an unknown type or field.
    Trace(engine::Engine& engine, const std::vector<std::string>& fields);
    // Writes to the file (throws UsageError when it cannot be made).
    void Open(const std::string& file);
    // Writes one line to `out` (the file unless one is given, as tests do).
    void Step(std::string& out) const;
    void Step();

  private:
    struct Column {
        std::string label;  // "Type.field", quoted for the line
        const engine::TypeInfo* type;
        const engine::FieldInfo* field;  // null: the node's position
    };
    engine::Engine& engine_;
    std::vector<Column> columns_;
    struct Close {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Close> file_;
    mutable std::string line_;
};

}  // namespace app
