#pragma once
// Builds the node trees of one scene or prefab file outside any scene, then
// resolves its references. Nothing is woken; a fault throws SceneError and
// the half-built trees die with the builder.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/scene_loader.h"
#include "engine/core/field_codec.h"

namespace engine {

class Component;
class TypeInfo;

class SceneBuilder : public FieldReader {
  public:
    SceneBuilder(SceneLoader& loader, Engine& engine, std::string file, bool prefab);

    // The file's root nodes, every reference bound.
    std::vector<std::shared_ptr<Node>> BuildFile(const nlohmann::json& doc);

    void DeferNode(const nlohmann::json& ref, std::function<void(Node*)> bind) override;

  private:
    using Json = nlohmann::json;
    struct Deferred {
        Json ref;
        std::function<void(Node*)> bind;
        std::string path;
        Node* base;
    };

    std::shared_ptr<Node> BuildNode(const Json& j, const std::string& path, Node* base, bool isBase,
                                    int depth);
    std::shared_ptr<Node> BuildInstance(const Json& j, const std::string& path, int depth);
    void ReadNodeKeys(Node& node, const Json& j, const std::string& path);
    void ImportModel(Node& node, const Json& j, const std::string& path, Node* base, int depth);
    void AddChildren(Node& node, const Json& j, const std::string& path, Node* base, int depth);
    void AddComponents(Node& node, const Json& list, const std::string& path, Node* base);
    void ApplyOverrides(Node& root, const Json& overrides, const std::string& path,
                        const std::string& prefab);
    void ReadFields(Component& c, const TypeInfo& type, const Json& fields, const std::string& path,
                    Node* base, bool skipType);
    const TypeInfo& FindType(const Json& name, const std::string& path) const;
    void ResolveDeferred();
    // Every component's requirements, before anything wakes.
    void CheckBuilt();
    // Copies of a prefab's components are set up through the instance's overrides.
    void RecordCopies(const Node& n, const std::string& overridesPath, const std::string& nodePath);
    Node* FindPath(const std::string& p, Node* base) const;
    SceneError Error(const std::string& path, const std::string& what) const;

    SceneLoader& loader_;
    Engine& engine_;
    std::string file_;
    bool prefab_;
    std::vector<std::shared_ptr<Node>> roots_;
    std::vector<Deferred> deferred_;
    // The JSON path that sets up each component made or copied here.
    std::unordered_map<const Component*, std::string> componentPaths_;
    // Templates referenced as {"prefab": file}: copied as they are, so they must be whole.
    std::vector<std::pair<std::shared_ptr<Node>, std::string>> templates_;
    // The field being read, for references it defers.
    const Json* fieldValue_ = nullptr;
    std::string fieldPath_;
    Node* fieldBase_ = nullptr;
};

// A JSON-pointer token: "~" and "/" escaped.
std::string JsonPointerToken(const std::string& key);

}  // namespace engine
