/*
 * Answers whether a set of node trees holds a component of some kind, and formats numbers and type
 * names for messages about unmet requirements.
 */
#include "engine/core/requirements.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <typeindex>
#include <unordered_set>
#include <vector>

namespace engine {

bool SceneContents::Holds(const std::function<bool(const Component&)>& isT) const {
    if (!roots_) return false;
    if (!indexed_) {
        // The index is built once and keeps raw pointers, so components attached later are not
        // seen and the indexed ones must outlive this object.
        indexed_ = true;
        std::unordered_set<std::type_index> seen;
        // Iteratively: a deep tree must not exhaust the stack.
        std::vector<const Node*> stack;
        for (auto& r : *roots_) stack.push_back(r.get());
        while (!stack.empty()) {
            const Node* n = stack.back();
            stack.pop_back();
            for (auto& c : n->components())
                if (seen.insert(std::type_index(typeid(*c))).second)
                    oneOfEachType_.push_back(c.get());
            for (auto& ch : n->children()) stack.push_back(ch.get());
        }
    }
    for (const Component* c : oneOfEachType_)
        if (isT(*c)) return true;
    return false;
}

std::string FormatNumber(double v) {
    return fmt::format("{}", v);
}

std::string ShortTypeName(const std::type_info& t) {
    int status = 0;
    // The demangled name is allocated with malloc, so it is copied and then freed; on failure the
    // raw name is used.
    char* name = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : t.name();
    std::free(name);
    // "engine::Animator" becomes "Animator".
    if (size_t colon = out.rfind("::"); colon != std::string::npos) out = out.substr(colon + 2);
    return out;
}

}  // namespace engine
