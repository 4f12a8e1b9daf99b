#pragma once
// Bending a skinned model's vertices on the processor, as the skinned vertex
// shader does on a GPU: each vertex follows up to four joints, blended by its
// weights. A software GL runs vertex shaders on the processor anyway, and
// there the shader would bend every model twice a frame (for the picture and
// for the shadow map); bent once here, the result feeds both.
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/render/mesh_data.h"

namespace engine::render {

// A vertex in the bind pose.
struct SkinSource {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::u8vec4 joints;
    glm::vec4 weights;  // the first joint always counts; the others where their weight is above 0
};

// Writes `count` vertices to `out`, bent by the joints' affine matrices (joint
// world transform x inverse bind matrix), given as their three rows each in
// `jointRows`. A joint past `jointCount` counts as the first. Normals are
// turned but not made unit length again (the lit program does that); the
// texture coordinates are copied.
void SkinVertices(const SkinSource* in, size_t count, const glm::vec4* jointRows,
                  uint32_t jointCount, Vertex* out);

}  // namespace engine::render
