/*
 * Walks a model's node tree from its roots, multiplying each node's local transform onto its
 * parent's, and hands every valid mesh index to a callback with the result. The bounds are built
 * on that same walk, so they match the transforms any other caller of it receives.
 */
#include "engine/assets/model_shape.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/gltf_model.h"

namespace engine {

namespace {

void Visit(const ModelAsset& model, int index, const glm::mat4& parent, int depth,
           const std::function<void(int, const glm::mat4&)>& visit) {
    if (depth > 64 || index < 0 || static_cast<size_t>(index) >= model.nodes.size()) return;
    const ModelNode& n = model.nodes[static_cast<size_t>(index)];
    // Scale applies first, then rotation, then translation; another order would skew or displace
    // rotated nodes.
    const glm::mat4 local = glm::translate(glm::mat4(1), n.translation) *
                            glm::mat4_cast(n.rotation) * glm::scale(glm::mat4(1), n.scale);
    const glm::mat4 toModel = parent * local;
    if (n.mesh >= 0 && static_cast<size_t>(n.mesh) < model.meshes.size()) visit(n.mesh, toModel);
    for (int c : n.children) Visit(model, c, toModel, depth + 1, visit);
}

}  // namespace

void ForEachMeshNode(const ModelAsset& model,
                     const std::function<void(int mesh, const glm::mat4& toModel)>& visit) {
    for (int root : model.roots) Visit(model, root, glm::mat4(1), 0, visit);
}

bool ModelBounds(const ModelAsset& model, glm::vec3& min, glm::vec3& max) {
    bool any = false;
    ForEachMeshNode(model, [&](int mesh, const glm::mat4& toModel) {
        for (const ModelPrimitive& p : model.meshes[static_cast<size_t>(mesh)].primitives) {
            if (p.boundsMin == p.boundsMax && p.boundsMin == glm::vec3(0)) continue;
            // Each bit of the number picks max over min on one axis: corner 5 (binary 101) is max
            // x, min y, max z.
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 c((corner & 1) ? p.boundsMax.x : p.boundsMin.x,
                                  (corner & 2) ? p.boundsMax.y : p.boundsMin.y,
                                  (corner & 4) ? p.boundsMax.z : p.boundsMin.z);
                const glm::vec3 at(toModel * glm::vec4(c, 1));
                // The first corner replaces whatever the caller passed in, so min and max stay
                // untouched when false is returned.
                min = any ? glm::min(min, at) : at;
                max = any ? glm::max(max, at) : at;
                any = true;
            }
        }
    });
    return any;
}

}  // namespace engine
