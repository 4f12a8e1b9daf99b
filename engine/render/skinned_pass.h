#pragma once
// Every live SkinnedMeshRenderer, bent on the GPU: the joints' matrices go
// to the vertex shader once per model, then one draw per material part. The
// same draws (depth only) feed the shadow map.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/frame_view.h"
#include "engine/render/gl.h"
#include "engine/render/lit_program.h"
#include "engine/render/occlusion_fade.h"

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

    // Builds the lit program for the shadow filter the picture starts with.
    bool Init(bool softShadows, std::string& error);
    // Builds the lit program for another shadow filter, the first time it is asked for.
    bool PrepareShadowFilter(bool softShadows, std::string& error) {
        return lit_.Prepare(softShadows, error);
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

  private:
    struct Part {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        glm::vec3 emission{0};
        GLuint texture = 0;
    };
    struct GpuModel {
        std::vector<Part> parts;
        glm::vec3 boundsCentre{0};  // of the mesh in its bind pose
        float boundsRadius = 0;
        glm::vec3 boundsMin{0}, boundsMax{0};
    };
    struct Item {
        const GpuModel* model;
        uint32_t firstJoint, jointCount;  // firstJoint: the first row in palette_
        glm::vec4 tint;
        glm::vec3 emission;
        bool inView, casts;
        bool nearCamera;  // its pixels close to the camera fade
        float distance;   // from the camera, for drawing faded models back to front
        bool faded() const { return tint.a < 0.999f || nearCamera; }
    };
    void Draw(const Item& item);
    const GpuModel& Upload(const ModelAsset& asset, int mesh);
    // `images` holds the asset's images (the asset itself, or its geometry read again).
    GLuint Texture(const ModelAsset& asset, const ModelAsset& images, int image);
    void SetJoints(GLint location, const Item& item);

    Log& log_;
    const ModelPrefetch* prefetch_ = nullptr;
    LitProgram lit_;
    GLuint shadowProgram_ = 0, white_ = 0;
    GLint shadowJoints_ = -1, shadowViewProjection_ = -1;
    std::map<std::pair<const ModelAsset*, int>, GpuModel> models_;
    std::map<std::pair<const ModelAsset*, int>, GLuint> textures_;
    std::vector<glm::vec4> palette_;  // three rows a joint, every model's in turn
    std::vector<glm::mat4> scratch_;
    std::vector<Item> items_;
    std::vector<uint32_t> fadedOrder_;
    int drawCalls_ = 0, visibleCount_ = 0;
};

}  // namespace engine::render
