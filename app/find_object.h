#pragma once
// The first live object of a registered type, searched as FindObjectOfType
// does (the active scene first, then the persistent one). The script's calls
// and the trace both use it, like the buttons use the same registry.
namespace engine {
class Component;
class Engine;
class TypeInfo;
}  // namespace engine

namespace app {

engine::Component* FindFirst(const engine::Engine& engine, const engine::TypeInfo& type);

}  // namespace app
