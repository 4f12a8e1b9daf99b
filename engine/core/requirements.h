#pragma once
// What a component cannot work without, declared once in its type
// registration: references that must be set (and what must sit on the nodes
// they name), numbers within the range the engine can take, components on its
// own node, objects somewhere in its scene, or any other condition (needs).
// The scene loader checks them after building a file and before anything
// wakes, so a scene starts whole or fails with one SceneError.
//
//   r.Register<UIManager>("UIManager")
//       .field("pauseMenu", &UIManager::pauseMenu, engine::RequiredWith<engine::Animator>())
//       .field("coinInfo", &UIManager::coinInfo, engine::kRequired)
//       .fieldAt("maxParticles", ..., engine::InRange{0, 100000})
//       .needsOnNode<engine::Animator>()
//       .needsInScene<PlayerScript>();
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace engine {

// One unmet requirement: where below the component's entry (a JSON-pointer
// suffix such as "/pauseMenu" or "/audioSource/3") and what is wrong.
struct Missing {
    std::string at;
    std::string what;
};

// What a check may look at besides the component: the trees being loaded.
class SceneContents {
  public:
    explicit SceneContents(const std::vector<std::shared_ptr<Node>>* roots = nullptr)
        : roots_(roots) {}
    // Whether any component in the trees passes `isT` (a test of its type).
    // The trees are walked once, for one component of each concrete type, so
    // a scene's thousand checks cost one walk, not a thousand.
    bool Holds(const std::function<bool(const Component&)>& isT) const;

  private:
    const std::vector<std::shared_ptr<Node>>* roots_;
    mutable bool indexed_ = false;
    mutable std::vector<const Component*> oneOfEachType_;
};

struct Requirement {
    std::function<std::optional<Missing>(const Component&, const SceneContents&)> check;
};

// A number as a person writes it (no trailing zeros).
std::string FormatNumber(double v);

// A short readable name for a component type, for messages.
std::string ShortTypeName(const std::type_info& t);

namespace detail {

template <class M>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class M>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
Node* NodeOf(const Ref<T>& r) {
    if constexpr (std::is_same_v<T, Node>)
        return r.get();
    else
        return r ? &r->node() : nullptr;
}

// The nodes a reference field names, with their JSON suffix; a fault when
// one is unset or the field holds fewer entries than needed.
template <class M>
std::optional<Missing> Collect(const std::string& name, const M& v, size_t atLeast,
                               std::vector<std::pair<std::string, Node*>>& nodes) {
    if constexpr (IsRef<M>::value) {
        if (!v) return Missing{"/" + name, "\"" + name + "\" is not set"};
        nodes.push_back({"/" + name, NodeOf(v)});
    } else if constexpr (IsVector<M>::value) {
        if (v.size() < atLeast)
            return Missing{"/" + name, "\"" + name + "\" holds " + std::to_string(v.size()) +
                                           " entries, at least " + std::to_string(atLeast) +
                                           " needed"};
        using E = typename M::value_type;
        if constexpr (IsRef<E>::value) {
            for (size_t i = 0; i < v.size(); ++i) {
                const std::string at = "/" + name + "/" + std::to_string(i);
                if (!v[i])
                    return Missing{at,
                                   "\"" + name + "\" entry " + std::to_string(i) + " is not set"};
                nodes.push_back({at, NodeOf(v[i])});
            }
        }
    } else {
        static_assert(IsRef<M>::value || IsVector<M>::value,
                      "only references and lists can be required");
    }
    return std::nullopt;
}

}  // namespace detail

// The field must be set: a reference bound to an object, a list with at
// least `atLeast` entries (each reference in it set).
struct Required {
    size_t atLeast = 1;
    template <class M>
    std::optional<Missing> Check(const std::string& name, const M& v, const SceneContents&) const {
        std::vector<std::pair<std::string, Node*>> nodes;
        return detail::Collect(name, v, atLeast, nodes);
    }
};
inline constexpr Required kRequired{};

// Set, and every node it names carries a C.
template <class C>
struct RequiredWith {
    size_t atLeast = 1;
    template <class M>
    std::optional<Missing> Check(const std::string& name, const M& v, const SceneContents&) const {
        std::vector<std::pair<std::string, Node*>> nodes;
        if (auto m = detail::Collect(name, v, atLeast, nodes)) return m;
        for (auto& [at, n] : nodes)
            if (!n->template GetComponent<C>())
                return Missing{at, "\"" + name + "\" names node '" + n->name + "', which has no " +
                                       ShortTypeName(typeid(C))};
        return std::nullopt;
    }
};

// Set, and every child of the node it names carries a C.
template <class C>
struct RequiredChildrenWith {
    template <class M>
    std::optional<Missing> Check(const std::string& name, const M& v, const SceneContents&) const {
        std::vector<std::pair<std::string, Node*>> nodes;
        if (auto m = detail::Collect(name, v, 1, nodes)) return m;
        for (auto& [at, n] : nodes)
            for (auto& child : n->children())
                if (!child->template GetComponent<C>())
                    return Missing{at, "\"" + name + "\" names node '" + n->name +
                                           "', whose child '" + child->name + "' has no " +
                                           ShortTypeName(typeid(C))};
        return std::nullopt;
    }
};

// A number within [lo, hi], for counts and sizes that the engine allocates or
// loops by.
struct InRange {
    double lo, hi;
    template <class M>
    std::optional<Missing> Check(const std::string& name, const M& v, const SceneContents&) const {
        static_assert(std::is_arithmetic_v<M>, "InRange is for numbers");
        if (v >= lo && v <= hi) return std::nullopt;
        return Missing{"/" + name, "\"" + name + "\" is " + FormatNumber(static_cast<double>(v)) +
                                       ", outside " + FormatNumber(lo) + " to " + FormatNumber(hi)};
    }
};

}  // namespace engine
