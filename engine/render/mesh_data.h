#pragma once
// Mesh geometry on the CPU: the primitives the scenes name and meshes read
// from Wavefront OBJ and glTF files. Triangles wind counter-clockwise seen from outside.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine::render {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    glm::vec3 boundsMin{0}, boundsMax{0};
    void ComputeBounds();
};

// Unit-sized primitives centred on the origin: a 1x1x1 box and rounded box,
// a sphere of diameter 1, a cylinder and a capsule 2 high and 1 across, a ring.
MeshData MakeBox();
MeshData MakeRoundedBox(float radius = 0.1f);
MeshData MakeSphere(int segments = 20, int rings = 12);
MeshData MakeCylinder(int segments = 20);
MeshData MakeCapsule(int segments = 20, int ringsPerCap = 6);
// A flat band 1 across, facing up, its hole 0.72 across (a marker on the ground).
MeshData MakeRing(int segments = 40);

// The primitive of that name; false for a name that is none.
bool MakePrimitive(const std::string& name, MeshData& out);

// Reads positions, normals, texture coordinates and (fan-triangulated)
// faces; false with `error` set when the file is missing or malformed.
bool LoadObj(const std::string& path, MeshData& out, std::string& error);

// Reads a glTF model (.glb or .gltf) that is never bent as one mesh: every
// mesh node's primitives in the model's space, with their texture
// coordinates (scenery colours its faces from a shared swatch texture);
// false with `error` set when the file is missing, malformed or holds no
// triangle.
bool LoadGltfMesh(const std::string& path, MeshData& out, std::string& error);

}  // namespace engine::render
