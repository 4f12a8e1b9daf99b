/*
 * Converts field values between JSON and C++ and moves object references over to their
 * counterparts through a remap table. Bad input throws a FieldError that describes the value; the
 * shared checks on numbers and type names keep those messages alike.
 */
#include "engine/core/field_codec.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/node.h"

namespace engine {

std::string JsonTypeName(const nlohmann::json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a boolean";
    // Integers also pass is_number(), so they must be tested first.
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    return "an object";
}

float ReadSceneFloat(const nlohmann::json& j) {
    if (!j.is_number()) throw FieldError("expected a number, got " + JsonTypeName(j));
    // Checked as a double, because a value too large for a float must be refused before it is
    // narrowed.
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > kMaxSceneMagnitude)
        throw FieldError(
            fmt::format("{} is out of range (at most {} either way)", d, kMaxSceneMagnitude));
    return static_cast<float>(d);
}

// Returns the first match in component order, or null. The node itself must not be null.
Component* FindComponentOf(Node* node, const std::function<bool(Component*)>& isT) {
    for (auto& c : node->components())
        if (isT(c.get())) return c.get();
    return nullptr;
}

void RemapNodeRef(Ref<Node>& r, const RefRemap& m) {
    Node* cur = r.get();
    if (!cur) return;
    auto it = m.nodes.find(cur);
    // A target missing from the table is left alone, so the reference keeps pointing at the same
    // node.
    if (it != m.nodes.end()) r = Ref<Node>(it->second);
}

// The component's concrete type is unknown here, so the caller's `set` stores the replacement. An
// expired reference is left untouched.
void RemapComponentRef(std::weak_ptr<Component> cur, const RefRemap& m,
                       const std::function<void(Component*)>& set) {
    auto c = cur.lock();
    if (!c) return;
    auto it = m.components.find(c.get());
    if (it != m.components.end()) set(it->second);
}

void FieldCodec<glm::quat>::Read(const nlohmann::json& j, glm::quat& v, FieldReader& r) {
    glm::vec3 e;
    FieldCodec<glm::vec3>::Read(j, e, r);
    v = EulerDegrees(e);
}

nlohmann::json FieldCodec<glm::quat>::Write(const glm::quat& v) {
    return FieldCodec<glm::vec3>::Write(ToEulerDegrees(v));
}

void FieldCodec<LayerMask>::Read(const nlohmann::json& j, LayerMask& v, FieldReader&) {
    // A number is the mask itself, while a list names layers: 3 selects layers 0 and 1, but [0, 3]
    // gives 1 | 8 = 9.
    if (j.is_number_integer()) {
        v.bits = ReadSceneInteger<uint32_t>(j);
        return;
    }
    if (!j.is_array())
        throw FieldError("expected a layer mask (a number or a list of layers), got " +
                         JsonTypeName(j));
    // Starts from nothing, so a list replaces the field's default mask instead of adding to it.
    v.bits = 0;
    for (auto& e : j) {
        int layer = e.is_number_integer() ? ReadSceneInteger<int>(e)
                    : e.is_string()       ? LayerFromName(e.get<std::string>())
                                          : -1;
        // Entries that are neither integer nor string arrive here as -1. The range check also
        // keeps the shift below within 32 bits.
        if (layer < 0 || layer >= 32) throw FieldError("unknown layer " + e.dump());
        v.bits |= 1u << layer;
    }
}

nlohmann::json WriteNodeRef(const Node* n) {
    return n ? nlohmann::json(n->Path()) : nlohmann::json();
}

// Writes the path of the owning node, so two components on one node give the same value.
nlohmann::json WriteComponentRef(const Component* c) {
    return c ? nlohmann::json(c->node().Path()) : nlohmann::json();
}

}  // namespace engine
