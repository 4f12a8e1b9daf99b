#pragma once
// How each kind of scene-set field is read from a scene file, written to the
// trace and re-pointed when a template is copied.
#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/ref.h"
#include "engine/core/scene_numbers.h"

namespace engine {

class Node;
class Component;

// A field value that does not fit its field; the loader adds file and JSON path.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a scene loader offers the codecs: references are resolved once the
// whole tree exists. A reference is a node path string, {"node": path},
// {"prefab": file} for a template, or null.
class FieldReader {
  public:
    virtual ~FieldReader() = default;
    // Calls `bind` with the referenced node (nullptr for null) once the tree is built.
    // `bind` may throw FieldError (a component that is not on that node).
    virtual void DeferNode(const nlohmann::json& ref, std::function<void(Node*)> bind) = 0;
};

// Copies of a template: old object -> its copy.
struct RefRemap {
    std::unordered_map<const Node*, Node*> nodes;
    std::unordered_map<const Component*, Component*> components;
};

// Helpers implemented in field_codec.cpp (they need the full Node and Component).
Component* FindComponentOf(Node* node, const std::function<bool(Component*)>& isT);
void RemapNodeRef(Ref<Node>& r, const RefRemap& m);
void RemapComponentRef(std::weak_ptr<Component> cur, const RefRemap& m,
                       const std::function<void(Component*)>& set);
std::string JsonTypeName(const nlohmann::json& j);

// A JSON number as a float: finite and within kMaxSceneMagnitude.
float ReadSceneFloat(const nlohmann::json& j);
// A JSON integer that fits T (never wrapped).
template <class T>
T ReadSceneInteger(const nlohmann::json& j) {
    if (!j.is_number_integer()) throw FieldError("expected an integer, got " + JsonTypeName(j));
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max()))
            throw FieldError(fmt::format("{} is out of range (at most {})", u,
                                         static_cast<int64_t>(std::numeric_limits<T>::max())));
        return static_cast<T>(u);
    }
    const auto i = j.get<int64_t>();
    if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        (i > 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
        throw FieldError(fmt::format("{} is out of range ({} to {})", i,
                                     static_cast<int64_t>(std::numeric_limits<T>::min()),
                                     static_cast<uint64_t>(std::numeric_limits<T>::max())));
    return static_cast<T>(i);
}

template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& v, FieldReader&) {
        if (!j.is_boolean()) throw FieldError("expected a boolean, got " + JsonTypeName(j));
        v = j.get<bool>();
    }
    static nlohmann::json Write(bool v) { return v; }
    static void Remap(bool&, const RefRemap&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& j, T& v, FieldReader&) { v = ReadSceneInteger<T>(j); }
    static nlohmann::json Write(T v) { return v; }
    static void Remap(T&, const RefRemap&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const nlohmann::json& j, T& v, FieldReader&) {
        v = static_cast<T>(ReadSceneInteger<int>(j));
    }
    static nlohmann::json Write(T v) { return static_cast<int>(v); }
    static void Remap(T&, const RefRemap&) {}
};

template <>
struct FieldCodec<float> {
    static void Read(const nlohmann::json& j, float& v, FieldReader&) { v = ReadSceneFloat(j); }
    static nlohmann::json Write(float v) { return v; }
    static void Remap(float&, const RefRemap&) {}
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& v, FieldReader&) {
        if (!j.is_string()) throw FieldError("expected a string, got " + JsonTypeName(j));
        v = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v) { return v; }
    static void Remap(std::string&, const RefRemap&) {}
};

template <int N>
struct VecCodec {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const nlohmann::json& j, V& v, FieldReader&) {
        if (!j.is_array() || j.size() != N)
            throw FieldError(
                fmt::format("expected an array of {} numbers, got {}", N, JsonTypeName(j)));
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) throw FieldError(fmt::format("expected a number at [{}]", i));
            try {
                v[i] = ReadSceneFloat(j[i]);
            } catch (const FieldError& e) {
                throw FieldError(fmt::format("[{}]: {}", i, e.what()));
            }
        }
    }
    static nlohmann::json Write(const V& v) {
        auto a = nlohmann::json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void Remap(V&, const RefRemap&) {}
};
template <>
struct FieldCodec<glm::vec2> : VecCodec<2> {};
template <>
struct FieldCodec<glm::vec3> : VecCodec<3> {};
template <>
struct FieldCodec<glm::vec4> : VecCodec<4> {};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<glm::quat> {
    static void Read(const nlohmann::json& j, glm::quat& v, FieldReader& r);
    static nlohmann::json Write(const glm::quat& v);
    static void Remap(glm::quat&, const RefRemap&) {}
};

// A set of layers: a number (the bits), or a list of layer names or numbers.
template <>
struct FieldCodec<LayerMask> {
    static void Read(const nlohmann::json& j, LayerMask& v, FieldReader&);
    static nlohmann::json Write(const LayerMask& v) { return v.bits; }
    static void Remap(LayerMask&, const RefRemap&) {}
};

template <>
struct FieldCodec<Ref<Node>> {
    static void Read(const nlohmann::json& j, Ref<Node>& v, FieldReader& r) {
        r.DeferNode(j, [&v](Node* n) { v = Ref<Node>(n); });
    }
    static nlohmann::json Write(const Ref<Node>& v);
    static void Remap(Ref<Node>& v, const RefRemap& m) { RemapNodeRef(v, m); }
};

// A reference to a component: the path of its node; the first component of
// the field's type on that node is taken.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const nlohmann::json& j, Ref<T>& v, FieldReader& r) {
        r.DeferNode(j, [&v](Node* n) {
            if (!n) {
                v = nullptr;
                return;
            }
            Component* c =
                FindComponentOf(n, [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
            if (!c) throw FieldError("the referenced node has no component of the field's type");
            v = Ref<T>(dynamic_cast<T*>(c));
        });
    }
    static nlohmann::json Write(const Ref<T>& v);
    static void Remap(Ref<T>& v, const RefRemap& m) {
        std::weak_ptr<Component> cur = std::static_pointer_cast<Component>(v.weak().lock());
        RemapComponentRef(cur, m, [&v](Component* c) { v = Ref<T>(dynamic_cast<T*>(c)); });
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& v, FieldReader& r) {
        if (!j.is_array()) throw FieldError("expected an array, got " + JsonTypeName(j));
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::Read(j[i], v[i], r);
            } catch (const FieldError& e) {
                throw FieldError(fmt::format("[{}]: {}", i, e.what()));
            }
        }
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        auto a = nlohmann::json::array();
        for (auto& x : v) a.push_back(FieldCodec<T>::Write(x));
        return a;
    }
    static void Remap(std::vector<T>& v, const RefRemap& m) {
        for (auto& x : v) FieldCodec<T>::Remap(x, m);
    }
};

nlohmann::json WriteNodeRef(const Node* n);
nlohmann::json WriteComponentRef(const Component* c);

inline nlohmann::json FieldCodec<Ref<Node>>::Write(const Ref<Node>& v) {
    return WriteNodeRef(v.get());
}

template <class T>
nlohmann::json FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::Write(
    const Ref<T>& v) {
    return WriteComponentRef(v.get());
}

}  // namespace engine
