#pragma once
// Every live SkinnedMeshRenderer, bent one of two ways (the renderer picks at
// start, by RenderSettings::SkinOnProcessor):
// - on the GPU: the joints' matrices go to a skinning vertex shader once per
//   model, then one draw per material part, and the same draws (depth only)
//   feed the shadow map;
// - on the processor: each model is bent once a frame into a stream buffer
//   that the mesh pass's programs draw, for the picture and for the shadow
//   map alike, so the pass builds no programs of its own.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/frame_view.h"
#include "engine/render/gl.h"
#include "engine/render/lit_program.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_programs.h"
#include "engine/render/occlusion_fade.h"
#include "engine/render/skinning.h"

namespace engine {
class Engine;
class Log;
class SkinnedMeshRenderer;
struct ModelAsset;
}  // namespace engine

namespace engine::render {

class ModelPrefetch;

class SkinnedPass {
  public:
    static constexpr int kMaxJoints = 32;  // as the vertex shader declares (three rows each)
    explicit SkinnedPass(Log& log) : log_(log) {}
    ~SkinnedPass();
    SkinnedPass(const SkinnedPass&) = delete;
    SkinnedPass& operator=(const SkinnedPass&) = delete;

    // Bent on the processor, the models are drawn with `meshPrograms`; on the
    // GPU the pass builds its lit program for the shadow filter the picture
    // starts with, and its depth program.
    bool Init(bool onProcessor, bool softShadows, MeshPrograms& meshPrograms, std::string& error);
    // Builds the lit program for another shadow filter, the first time it is
    // asked for (on the GPU; the mesh programs' own otherwise).
    bool PrepareShadowFilter(bool softShadows, std::string& error) {
        return onProcessor_ || lit_.Prepare(softShadows, error);
    }
    // `occlusion` fades models that hide the camera's focus or come close to the camera.
    void Collect(Engine& engine, const FrameView& view, const glm::mat4* lightViewProjection,
                 OcclusionFade& occlusion);
    void DrawOpaque(const FrameView& view, const LightingUniforms& lighting);
    // The faded models, farthest first, blended over what is drawn.
    void DrawTransparent(const FrameView& view, const LightingUniforms& lighting);
    void DrawShadowCasters(const glm::mat4& lightViewProjection);
    // Models read ahead with their geometry, looked in before reading a file (null: none).
    void TakeFrom(const ModelPrefetch* prefetch) { prefetch_ = prefetch; }
    int drawCalls() const { return drawCalls_; }
    int modelCount() const { return visibleCount_; }
    bool onProcessor() const { return onProcessor_; }

  private:
    struct Part {
        GLuint vao = 0, vbo = 0, ibo = 0;  // on the GPU: the part's own buffers
        GLsizei firstIndex = 0;            // on the processor: its range of the model's indices
        GLsizei indexCount = 0;
        glm::vec3 emission{0};
        glm::vec4 color{1};  // on the processor, a textured part's material colour
        GLuint texture = 0;
    };
    struct GpuModel {
        std::vector<Part> parts;
        glm::vec3 boundsCentre{0};  // of the mesh in its bind pose
        float boundsRadius = 0;
        glm::vec3 boundsMin{0}, boundsMax{0};
        // On the processor: the bind pose, every part's in turn, and all the parts' indices.
        std::vector<SkinSource> bindPose;
        GLuint indices = 0;
        GLuint swatches = 0;  // the untextured parts' colours, one texel each
    };
    struct Item {
        const GpuModel* model;
        uint32_t firstJoint, jointCount;  // firstJoint: the first row in palette_
        glm::vec4 tint;
        glm::vec3 emission;
        bool inView, casts;
        bool nearCamera;  // its pixels close to the camera fade
        float distance;   // from the camera, for drawing faded models back to front
        uint32_t firstVertex = 0, firstInstance = 0;  // on the processor: in stream_, instances_
        bool faded() const { return tint.a < 0.999f || nearCamera; }
    };
    struct Batch;
    void Draw(const Item& item);
    void DrawStreamed(const Item& item, bool lit);
    LitProgram& Program();  // the lit program this way of bending draws with
    const GpuModel& Upload(const ModelAsset& asset, int mesh);
    void UploadToGpu(const std::vector<Batch>& batches, GpuModel& out);
    void KeepForProcessor(std::vector<Batch>& batches, GpuModel& out);
    // Bends the frame's models into the stream and writes their parts' instances.
    void Stream();
    // `images` holds the asset's images (the asset itself, or its geometry read again).
    GLuint Texture(const ModelAsset& asset, const ModelAsset& images, int image);
    void SetJoints(GLint location, const Item& item);

    Log& log_;
    const ModelPrefetch* prefetch_ = nullptr;
    bool onProcessor_ = false;
    MeshPrograms* meshPrograms_ = nullptr;
    LitProgram lit_;
    GLuint shadowProgram_ = 0, white_ = 0;
    GLint shadowJoints_ = -1, shadowViewProjection_ = -1;
    std::map<std::pair<const ModelAsset*, int>, GpuModel> models_;
    std::map<std::pair<const ModelAsset*, int>, GLuint> textures_;
    std::vector<glm::vec4> palette_;  // three rows a joint, every model's in turn
    std::vector<glm::mat4> scratch_;
    std::vector<Item> items_;
    std::vector<uint32_t> fadedOrder_;
    // On the processor: the frame's bent vertices and one instance a part drawn.
    std::vector<Vertex> stream_;
    std::vector<InstanceData> instances_;
    GLuint streamVao_ = 0, streamBuffer_ = 0, instanceBuffer_ = 0;
    size_t streamBytes_ = 0, instanceBytes_ = 0;  // the GL buffers' sizes
    int drawCalls_ = 0, visibleCount_ = 0;
};

}  // namespace engine::render
