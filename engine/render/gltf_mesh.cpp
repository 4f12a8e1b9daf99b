/*
 * Flattens a glTF model into one mesh, moving each primitive's vertices into model space and
 * appending them to shared vertex and index lists. A failed load leaves `out` as it was; a model
 * without indices is refused after `out` has been overwritten.
 */
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/assets/gltf_model.h"
#include "engine/assets/model_shape.h"
#include "engine/render/mesh_data.h"

namespace engine::render {

bool LoadGltfMesh(const std::string& path, MeshData& out, std::string& error) {
    std::shared_ptr<const ModelAsset> model = LoadGltfModel(path, error);
    if (!model) return false;
    out = MeshData{};
    ForEachMeshNode(*model, [&](int mesh, const glm::mat4& toModel) {
        // Under a scale of (2, 1, 1) a normal (1, 1, 0) must become (0.5, 1, 0) to stay at right
        // angles to its surface.
        const glm::mat3 normals = glm::inverseTranspose(glm::mat3(toModel));
        for (const ModelPrimitive& p : model->meshes[static_cast<size_t>(mesh)].primitives) {
            // Indices count from 0 in each primitive: after 24 vertices, index 2 becomes 26.
            const auto base = static_cast<uint32_t>(out.vertices.size());
            for (size_t i = 0; i < p.positions.size(); ++i) {
                Vertex v{};
                v.position = glm::vec3(toModel * glm::vec4(p.positions[i], 1));
                v.normal = glm::normalize(normals * p.normals[i]);
                // glTF counts v down from the image's top; the asset textures
                // are uploaded with their bottom row first.
                if (!p.uvs.empty()) v.uv = {p.uvs[i].x, 1 - p.uvs[i].y};
                out.vertices.push_back(v);
            }
            for (uint32_t index : p.indices) out.indices.push_back(base + index);
        }
    });
    if (out.indices.empty()) {
        error = "it holds no triangle";
        return false;
    }
    out.ComputeBounds();
    return true;
}

}  // namespace engine::render
