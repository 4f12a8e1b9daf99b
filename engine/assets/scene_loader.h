#pragma once
// Scene and prefab files (JSON). A scene file holds a list of root nodes; a
// prefab file holds exactly one:
//
//   {"nodes": [
//      {"name": "Runner", "tag": "Player", "layer": "Player", "active": true,
//       "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//       "components": [{"type": "Rigidbody", "mass": 1, "enabled": false}, ...],
//       "children": [...]},
//      {"prefab": "prefabs/runner.json", "name": "Runner 2", "position": [2, 1, 0],
//       "overrides": {"": {"PlayerScript": {"forwardMoveSpeed": 5}},
//                     "Model": {"Animator": {"speed": 1}}},
//       "components": [...], "children": [...]}
//   ]}
//
// Nodes: every key is optional. "layer" is a layer name (engine/core/layers.h)
// or a number 0-31; "rotation" is Euler degrees (EulerDegrees). Components are
// made by their registered type name; fields not given keep their C++
// defaults; "enabled": false switches a component off.
//
// Prefab instances copy the prefab's template, then apply the instance's own
// node keys to the copy's root, the overrides (node path inside the prefab,
// "" for its root -> component type -> fields), and add its components and
// children. Prefabs may nest.
//
// Field values follow each field's codec. References resolve once the whole
// file is built:
//   "Runners/Player/Ray"   a path from the root nodes of the file
//   "./Ray", "."           a path from the innermost prefab root: the prefab
//                          instance whose overrides, components or children
//                          hold the reference, else the prefab file's root;
//                          at scene level the same as a plain path
//   {"node": path}         the same as a path string
//   {"prefab": file}       the prefab's template itself
//   null                   no object
// A component reference names the node; the field's type picks its component.
//
// A malformed file fails with one SceneError naming the file and the JSON
// path (JSON pointer) of the fault; nothing of it reaches a scene.
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class Node;
class Scene;

// Limits that keep a hostile or broken file from exhausting the stack or memory.
inline constexpr int kMaxJsonDepth = 512;   // nesting of JSON values in one file
inline constexpr int kMaxNodeDepth = 128;   // nesting of children in one file
inline constexpr int kMaxPrefabDepth = 16;  // prefabs inside prefabs
// The largest scene or prefab file read (a course of 20,000 hurdles is 16 MB).
inline constexpr size_t kMaxSceneFileBytes = size_t{64} << 20;

struct SceneError : std::runtime_error {
    SceneError(const std::string& file, const std::string& jsonPath, const std::string& what);
    std::string file, jsonPath;
    std::string reason;  // what is wrong, without the file and path
};

class SceneLoader {
  public:
    explicit SceneLoader(Engine& engine);
    ~SceneLoader();

    // Reads and parses a file (name relative to the asset root).
    nlohmann::json ParseFile(const std::string& file) const;
    // Reads and parses an already resolved path, touching no loader state: safe
    // on any thread. `name` is the file as errors name it.
    static nlohmann::json ParseResolved(const std::string& path, const std::string& name);
    // Builds a scene from a parsed file. The scene comes back still being
    // built (nothing woken): the engine wakes it once the old scene is gone.
    std::unique_ptr<Scene> Build(const nlohmann::json& doc, const std::string& file,
                                 int buildIndex);
    std::unique_ptr<Scene> Load(const std::string& file, int buildIndex = -1);
    // A prefab's template tree: built once, kept, never woken.
    std::shared_ptr<Node> Prefab(const std::string& file);
    // Reads the build list (assets/build.json: {"scenes": [file, ...]}).
    std::vector<std::string> LoadBuildList(const std::string& file) const;
    // A path relative to the asset root, unless already absolute.
    std::string Resolve(const std::string& file) const;

  private:
    friend class SceneBuilder;
    // The template of `file`, referenced at `at` in `from` (where a missing
    // prefab is reported).
    const std::shared_ptr<Node>& PrefabFrom(const std::string& file, const std::string& from,
                                            const std::string& at);

    Engine& engine_;
    std::unordered_map<std::string, std::shared_ptr<Node>> prefabs_;
    // Prefabs being built, outermost first: an instance of one inside itself
    // is a cycle, reported along this chain.
    std::vector<std::string> building_;
    std::vector<int> deepestBelow_;  // per prefab being built: its deepest prefab chain so far
    std::unordered_map<std::string, int> prefabDepth_;  // prefab levels in each template
};

}  // namespace engine
