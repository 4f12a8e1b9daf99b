#pragma once
// Checks the declared requirements (engine/core/requirements.h) of every
// component in freshly built trees, before anything wakes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class Node;

// Throws SceneError(file, pathOf(component) + suffix, reason) for the first
// unmet requirement, walking the trees in file order. `pathOf` gives the JSON
// path that set the component up; `scene` is what "in the scene" means.
void CheckRequirements(const std::vector<std::shared_ptr<Node>>& trees,
                       const std::vector<std::shared_ptr<Node>>& scene, const std::string& file,
                       const std::function<std::string(const Component&)>& pathOf);

}  // namespace engine
