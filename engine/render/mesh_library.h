#pragma once
// Meshes on the GPU, made once per name: the primitives, and OBJ and glTF
// files under the asset folder (a glTF model drawn whole, as one rigid mesh). A name that cannot be
// loaded is logged once and drawn as a box.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/mesh_data.h"

namespace engine {
class Log;
}

namespace engine::render {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    glm::vec3 boundsCentre{0};  // a sphere around the mesh, for culling
    float boundsRadius = 0;
    glm::vec3 boundsMin{0}, boundsMax{0};  // its box, in the mesh's own space
};

class MeshLibrary {
  public:
    MeshLibrary(std::string assetRoot, Log& log) : assetRoot_(std::move(assetRoot)), log_(log) {}
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // The id of the mesh of that name (loading it on first use).
    int Find(const std::string& name);
    const GpuMesh& mesh(int id) const { return meshes_[static_cast<size_t>(id)]; }
    // The per-instance buffer is bound to every mesh's vertex array at these attribute slots.
    static constexpr GLuint kInstanceAttribute = 3;

  private:
    int Upload(const MeshData& data);
    std::string assetRoot_;
    Log& log_;
    std::unordered_map<std::string, int> ids_;
    std::vector<GpuMesh> meshes_;
};

}  // namespace engine::render
