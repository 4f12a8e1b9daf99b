#pragma once
// Every live MeshRenderer, drawn instanced: renderers that share a mesh and a
// texture go out in one draw. Opaque ones first, nearest first, then the
// see-through ones back to front. The same instances feed the shadow map.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/frame_view.h"
#include "engine/render/gl.h"
#include "engine/render/lit_program.h"
#include "engine/render/mesh_programs.h"
#include "engine/render/occlusion_fade.h"

namespace engine {
class Engine;
}

namespace engine::render {

class MeshLibrary;
class TextureCache;

class MeshPass {
  public:
    MeshPass(MeshLibrary& meshes, TextureCache& textures, MeshPrograms& programs)
        : meshes_(meshes), textures_(textures), programs_(programs) {}
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    void Init();
    // Gathers this frame's renderers, keeps those the camera (or, for
    // casters, the light's box) can see, sorts them into batches and uploads
    // their instances. `lightViewProjection` is null without shadows.
    // `occlusion` fades what hides the camera's focus or comes close to the camera.
    void Collect(Engine& engine, const FrameView& view, const glm::mat4* lightViewProjection,
                 OcclusionFade& occlusion);
    void DrawShadowCasters(const glm::mat4& lightViewProjection);
    void DrawOpaque(const FrameView& view, const LightingUniforms& lighting);
    void DrawTransparent(const FrameView& view, const LightingUniforms& lighting);

    int drawCalls() const { return drawCalls_; }
    int instanceCount() const { return visibleCount_; }
    int culledCount() const { return culledCount_; }

  private:
    struct Item {
        uint64_t key;
        uint32_t instance;
        bool operator<(const Item& o) const { return key < o.key; }
    };
    struct Batch {
        int mesh;
        GLuint texture;
        bool castShadows, transparent;
        uint32_t nearest;  // opaque: how near its nearest instance comes (NearBucket)
        uint32_t first, count;
    };
    void DrawBatches(bool transparent);
    void AddToBatches(std::vector<Batch>& batches, const Item& item, bool forShadows);
    GLuint white_ = 0;

    MeshLibrary& meshes_;
    TextureCache& textures_;
    MeshPrograms& programs_;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    std::vector<GLuint> textureIds_;  // texture of each item's batch key slot
    std::vector<InstanceData> unsorted_, sorted_;
    std::vector<Item> items_;
    std::vector<Batch> batches_, shadowBatches_;
    std::vector<uint8_t> seen_;  // per unsorted instance: kInView, kInLightBox
    int visibleCount_ = 0, culledCount_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine::render
