#pragma once
// A glTF 2.0 file (.glb or .gltf) read into plain data: its node tree, its
// meshes with materials, its skins and its animation clips. Images stay
// encoded; the renderer decodes the ones it draws. The game keeps its models
// without their vertices and images (only the renderer needs those, once, to
// put them on the GPU: it reads the file again for them).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeletal_clip.h"

namespace engine {

struct ModelNode {
    std::string name;
    glm::vec3 translation{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    int mesh = -1;
    int skin = -1;
    std::vector<int> children;
};

struct ModelPrimitive {
    // Empty, with the indices, when the model was read without its geometry.
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;        // empty when the mesh has none
    std::vector<glm::u16vec4> joints;  // indices into the skin's joints; empty if not skinned
    std::vector<glm::vec4> weights;
    std::vector<uint32_t> indices;
    int material = -1;
    glm::vec3 boundsMin{0}, boundsMax{0};
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;
};

struct ModelMaterial {
    std::string name;
    glm::vec4 baseColor{1};
    glm::vec3 emissive{0};
    int baseColorImage = -1;  // index into images
};

struct ModelImage {
    std::string mimeType;
    std::vector<unsigned char> encoded;  // PNG or JPEG bytes
};

struct ModelSkin {
    std::vector<int> joints;  // node indices
    std::vector<glm::mat4> inverseBindMatrices;
};

struct ModelAsset {
    std::string file;      // where it was read from
    bool geometry = true;  // false: no vertices, indices nor images (see GltfRead)
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  // the default scene's nodes
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelImage> images;
    std::vector<ModelSkin> skins;
    std::vector<SkeletalClip> clips;
    const SkeletalClip* FindClip(std::string_view name) const;
};

enum class GltfRead {
    Everything,
    // All but the primitives' vertices and indices and the images: what the
    // node tree, skinning and animation need. The file is checked as wholly.
    WithoutGeometry,
};

// Reads the file; on failure returns null with `error` set.
std::shared_ptr<const ModelAsset> LoadGltfModel(const std::string& file, std::string& error,
                                                GltfRead read = GltfRead::Everything);

}  // namespace engine
