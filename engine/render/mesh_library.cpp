/*
 * Turns mesh names into ids of meshes held on the GPU. Find looks a name up and, on first sight,
 * builds or loads the geometry, has Upload copy it into buffers and a vertex array, and remembers
 * the id. An id is an index into meshes_, where Upload only appends, so earlier ids stay valid.
 * The destructor deletes the GL objects, so the context must still be current then.
 */
#include "engine/render/mesh_library.h"

#include "engine/app/log.h"

namespace engine::render {

MeshLibrary::~MeshLibrary() {
    for (GpuMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
}

int MeshLibrary::Find(const std::string& name) {
    auto it = ids_.find(name);
    if (it != ids_.end()) return it->second;
    MeshData data;
    // A primitive's name wins over a file of the same name.
    if (!MakePrimitive(name, data)) {
        std::string error;
        const std::string path = assetRoot_ + "/" + name;
        // The test is case-sensitive, and any other ending is read as OBJ.
        const bool gltf = name.ends_with(".glb") || name.ends_with(".gltf");
        if (!(gltf ? LoadGltfMesh(path, data, error) : LoadObj(path, data, error))) {
            log_.Error("mesh " + name + ": " + error + "; drawing a box instead");
            data = MakeBox();
        }
    }
    int id = Upload(data);
    // A mesh that failed is stored too, as its box, so its error is logged once and not at each
    // lookup.
    ids_.emplace(name, id);
    return id;
}

int MeshLibrary::Upload(const MeshData& data) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // The index buffer binding belongs to the vertex array, so it must be made while that is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // The instance attributes (slots 3..9) are pointed at the instance buffer per draw.
    for (GLuint a = kInstanceAttribute; a < kInstanceAttribute + 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    m.boundsCentre = (data.boundsMin + data.boundsMax) * 0.5f;
    // Half the box's diagonal: a 1x1x1 box gives about 0.87, just enough to reach its corners.
    m.boundsRadius = glm::length(data.boundsMax - data.boundsMin) * 0.5f;
    m.boundsMin = data.boundsMin;
    m.boundsMax = data.boundsMax;
    meshes_.push_back(m);
    return static_cast<int>(meshes_.size() - 1);
}

}  // namespace engine::render
