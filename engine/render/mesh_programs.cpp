/*
 * Builds the lit and depth-only programs for instanced meshes and aims the instance attributes at
 * one range of a shared buffer. Init must succeed before UseShadow, which relies on the program
 * and uniform location stored there.
 */
#include "engine/render/mesh_programs.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/mesh_library.h"
#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"

namespace engine::render {

MeshPrograms::~MeshPrograms() {
    if (shadow_) glDeleteProgram(shadow_);
}

bool MeshPrograms::Init(bool softShadows, std::string& error) {
    lit_.Configure({shaders::kLitVertex, shaders::kMeshVertex});
    shadow_ = BuildProgram(shaders::kShadowVertex, shaders::kShadowFragment, error);
    if (!shadow_ || !lit_.Prepare(softShadows, error)) return false;
    shadowViewProjection_ = glGetUniformLocation(shadow_, "uViewProjection");
    return true;
}

void MeshPrograms::UseShadow(const glm::mat4& lightViewProjection) const {
    glUseProgram(shadow_);
    glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
}

// The byte offset picks the batch's first instance: with seven vec4s (112 bytes) each, first 2
// puts slot 3 at byte 224 and slot 4 at 240. The mesh's vertex array must already be bound, as it
// records these pointers.
void MeshPrograms::PointInstances(GLuint buffer, uint32_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    auto base = static_cast<uintptr_t>(first) * sizeof(InstanceData);
    for (GLuint i = 0; i < 7; ++i)
        glVertexAttribPointer(MeshLibrary::kInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE,
                              sizeof(InstanceData),
                              reinterpret_cast<void*>(base + i * sizeof(glm::vec4)));
}

}  // namespace engine::render
