#pragma once
// Scene and prefab files (JSON). A file holds a node tree:
//
//   {"nodes": [
//      {"name": "Runner", "tag": "Player", "layer": "Player", "active": true,
//       "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//       "components": [{"type": "Rigidbody", "mass": 1}, ...],
//       "children": [...]},
//      {"prefab": "prefabs/runner.json", "name": "Runner 2", "position": [2, 1, 0],
//       "overrides": {"": {"PlayerScript": {"forwardMoveSpeed": 5}},
//                     "Model": {"Animator": {"speed": 1}}}}
//   ]}
//
// Field values follow each field's codec; references are node paths from the
// scene root ("Runners/Player"), paths inside the same prefab ("./Feet"),
// {"prefab": file} for a template, or null. A malformed file gives one
// SceneError naming the file and the JSON path.
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace engine {

class Engine;
class Node;
class Scene;

struct SceneError : std::runtime_error {
    SceneError(const std::string& file, const std::string& jsonPath, const std::string& what);
    std::string file, jsonPath;
};

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine);
    ~SceneLoader();

    // Reads and parses a file (thread-safe; used by background loads).
    nlohmann::json ParseFile(const std::string& file) const;
    // Builds a scene from a parsed file. The scene comes back still being
    // built (nothing woken): the engine wakes it once the old scene is gone.
    std::unique_ptr<Scene> Build(const nlohmann::json& doc, const std::string& file, int buildIndex);
    std::unique_ptr<Scene> Load(const std::string& file, int buildIndex = -1);
    // A prefab's template tree: built once, kept, never woken.
    std::shared_ptr<Node> Prefab(const std::string& file);
    // Reads the build list (assets/build.json: {"scenes": [file, ...]}).
    std::vector<std::string> LoadBuildList(const std::string& file) const;
    // A path relative to the asset root, unless already absolute.
    std::string Resolve(const std::string& file) const;

private:
    Engine& engine_;
    std::unordered_map<std::string, std::shared_ptr<Node>> prefabs_;
};

}  // namespace engine
