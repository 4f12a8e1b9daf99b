#pragma once
// A glTF model seen as one rigid shape: its mesh nodes with the transforms
// their tree gives them, and the box around all of them. For models that are
// never bent (scenery): the renderer draws them as one mesh, and whoever
// places them reads their size.
#include <functional>
#include <glm/glm.hpp>

namespace engine {

struct ModelAsset;

// Calls `visit` with every node that holds a mesh and its transform from the
// model's root; a tree that loops or nests deeper than 64 stops there.
void ForEachMeshNode(const ModelAsset& model,
                     const std::function<void(int mesh, const glm::mat4& toModel)>& visit);

// The box around every primitive, in the model's space; false when the model
// has no primitive with a vertex.
bool ModelBounds(const ModelAsset& model, glm::vec3& min, glm::vec3& max);

}  // namespace engine
