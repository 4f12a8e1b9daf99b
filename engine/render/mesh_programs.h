#pragma once
// The programs that draw instanced meshes: lit (LitProgram's two builds) and
// depth only into the shadow map. Their vertices are MeshLibrary's (position,
// normal, texture coordinates at slots 0 to 2) and their instances
// InstanceData at slots 3 to 9 (MeshLibrary::kInstanceAttribute on). The mesh pass draws with them,
// and so do skinned models bent on the processor, which then need no programs of their own.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/render/gl.h"
#include "engine/render/lit_program.h"

namespace engine::render {

struct InstanceData {
    glm::vec4 model[4];
    glm::vec4 color;
    glm::vec4 emission;  // rgb; w 1: the pixels close to the camera fade
    glm::vec4 uv;        // offset, scale
};

class MeshPrograms {
  public:
    MeshPrograms() = default;
    ~MeshPrograms();
    MeshPrograms(const MeshPrograms&) = delete;
    MeshPrograms& operator=(const MeshPrograms&) = delete;

    // Builds the depth program and the lit one for the shadow filter the picture starts with.
    bool Init(bool softShadows, std::string& error);
    // Builds the lit program for another shadow filter, the first time it is asked for.
    bool PrepareShadowFilter(bool softShadows, std::string& error) {
        return lit_.Prepare(softShadows, error);
    }
    LitProgram& lit() { return lit_; }
    // Uses the depth program with the light's view-projection.
    void UseShadow(const glm::mat4& lightViewProjection) const;
    // Points the bound vertex array's instance slots at `buffer` from instance `first` on.
    static void PointInstances(GLuint buffer, uint32_t first);

  private:
    LitProgram lit_;
    GLuint shadow_ = 0;
    GLint shadowViewProjection_ = -1;
};

}  // namespace engine::render
