#pragma once
// Turns a glTF model's node tree into engine nodes below `under`: names and
// local transforms as the file has them, and a SkinnedMeshRenderer on each
// node with a mesh (skinned or not).
#include <string>

namespace engine {

class Engine;
class Node;
struct ModelAsset;

void ImportModelNodes(Engine& engine, const ModelAsset& model, const std::string& assetPath,
                      Node& under);

// The first node named `name` in the tree at `root` (depth first), or null.
Node* FindNodeNamed(Node& root, const std::string& name);

}  // namespace engine
