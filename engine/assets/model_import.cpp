/*
 * Rebuilds a parsed model's node hierarchy as engine nodes by walking down from the model's roots,
 * linking each node to its parent before its children are made, and finds nodes by name in a
 * finished tree.
 */
#include "engine/assets/model_import.h"

#include "engine/app/engine.h"
#include "engine/assets/gltf_model.h"
#include "engine/fx/skinned_mesh_renderer.h"

namespace engine {

namespace {

void ImportNode(Engine& engine, const ModelAsset& model, const std::string& assetPath, int index,
                Node& parent, int depth) {
    // A file whose nodes loop back on themselves would never end.
    if (depth > 64) return;
    const ModelNode& mn = model.nodes[static_cast<size_t>(index)];
    // An unnamed node is called after its index, so the one at index 3 becomes "node3".
    auto node = std::make_shared<Node>(mn.name.empty() ? "node" + std::to_string(index) : mn.name);
    node->SetLocalPosition(mn.translation);
    node->SetLocalRotation(mn.rotation);
    node->SetLocalScale(mn.scale);
    if (mn.mesh >= 0) {
        auto r = std::make_shared<SkinnedMeshRenderer>();
        r->SetTypeInfo(engine.registry.Find<SkinnedMeshRenderer>());
        r->model = assetPath;
        r->mesh = assetPath;
        r->meshIndex = mn.mesh;
        r->skin = mn.skin;
        node->Attach(std::move(r));  // off-scene: nothing wakes
    }
    Node& raw = *node;
    node->SetParent(&parent, false);
    for (int c : mn.children) ImportNode(engine, model, assetPath, c, raw, depth + 1);
}

}  // namespace

void ImportModelNodes(Engine& engine, const ModelAsset& model, const std::string& assetPath,
                      Node& under) {
    // ImportNode indexes the node array directly, so a root outside it is skipped here.
    for (int root : model.roots)
        if (root >= 0 && static_cast<size_t>(root) < model.nodes.size())
            ImportNode(engine, model, assetPath, root, under, 0);
}

// With duplicate names, a match deep under the first child wins over the second child itself.
Node* FindNodeNamed(Node& root, const std::string& name) {
    if (root.name == name) return &root;
    for (auto& c : root.children())
        if (Node* f = FindNodeNamed(*c, name)) return f;
    return nullptr;
}

}  // namespace engine
