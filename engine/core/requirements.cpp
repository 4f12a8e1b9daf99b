/*
 * Searches loaded trees for a component that passes a test, and turns numbers and type names into
 * text for messages.
 */
#include "engine/core/requirements.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>

namespace engine {

namespace {
// Depth first, stopping at the first match; inactive nodes count too.
bool TreeHolds(const Node& n, const std::function<bool(const Component&)>& isT) {
    for (auto& c : n.components())
        if (isT(*c)) return true;
    for (auto& ch : n.children())
        if (TreeHolds(*ch, isT)) return true;
    return false;
}
}  // namespace

bool SceneContents::Holds(const std::function<bool(const Component&)>& isT) const {
    if (!roots) return false;
    for (auto& r : *roots)
        if (TreeHolds(*r, isT)) return true;
    return false;
}

std::string FormatNumber(double v) {
    return fmt::format("{}", v);
}

std::string ShortTypeName(const std::type_info& t) {
    int status = 0;
    // The demangled name is malloc'ed, so it is copied before being freed.
    char* name = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : t.name();
    std::free(name);
    // Keeps what follows the last "::", so engine::Animator becomes Animator.
    if (size_t colon = out.rfind("::"); colon != std::string::npos) out = out.substr(colon + 2);
    return out;
}

}  // namespace engine
