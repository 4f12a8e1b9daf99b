#pragma once
// Draws one frame of what the engine's scenes hold: the sky, the meshes with
// the sun's shadows, particles and trails, then the interface on top.
#include <memory>
#include <string>

#include "engine/render/frame_view.h"
#include "engine/render/occlusion_fade.h"
#include "engine/render/pass_timer.h"

namespace engine {
class Engine;
}

namespace engine::render {

class MeshLibrary;
class TextureCache;
class MeshPass;
class MeshPrograms;
class SkinnedPass;
class ColouredProgram;
class EffectsPass;
class UiPass;
class ShadowMap;
class SkyPass;
class SceneTarget;
class ModelPrefetch;

struct RenderCounts {
    int drawCalls = 0;
    int instances = 0;
    int particles = 0;
    int uiQuads = 0;
};

class Renderer {
  public:
    explicit Renderer(Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts the work that needs no GL context (baking the interface font), so
    // that it overlaps opening the window. Optional: Init does it otherwise.
    void Prepare();
    // Reads ahead what the first frame would read from files (the skinned
    // models' geometry), with no GL: call once the first scene is
    // loaded, on any one thread while nothing else touches the engine or the
    // renderer. Optional; what is read is let go after the first frame.
    void Prefetch();
    // Makes the GL objects; needs a current GL ES 3 context. False with `error` set.
    bool Init(std::string& error);
    // Draws into the default framebuffer of `width` x `height` pixels, as
    // well as the engine's render settings ask.
    void Render(int width, int height);
    const RenderCounts& counts() const { return counts_; }
    // The GL's name for the device ("llvmpipe ..." for Mesa's software renderer).
    static std::string DeviceName();
    // Whether the GL draws on the processor (Mesa's llvmpipe or softpipe, SwiftShader).
    static bool SoftwareRenderer();
    // A pad's pointer, drawn over the interface while shown.
    void SetPadCursor(bool shown, glm::vec2 position) {
        cursorShown_ = shown;
        cursor_ = position;
    }
    int shadowMapSize = 1024;
    // Waits for each pass to finish and counts its time (slows the frame).
    void TimePasses(bool on) { passTimer_.enabled = on; }
    std::string PassSummary() const { return passTimer_.Summary(); }

  private:
    Engine& engine_;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<MeshPrograms> meshPrograms_;
    std::unique_ptr<MeshPass> meshPass_;
    std::unique_ptr<SkinnedPass> skinnedPass_;
    std::unique_ptr<ColouredProgram> coloured_;  // the effects' trails and the sky
    std::unique_ptr<EffectsPass> effects_;
    std::unique_ptr<UiPass> ui_;
    std::unique_ptr<ShadowMap> shadows_;
    std::unique_ptr<SkyPass> sky_;
    std::unique_ptr<SceneTarget> target_;
    std::unique_ptr<ModelPrefetch> prefetch_;
    OcclusionFade occlusion_;
    FrameView view_;
    bool cursorShown_ = false;
    glm::vec2 cursor_{0};
    bool shadowReady_ = false;  // the map holds last frame's casters
    bool softwareGl_ = false;   // rasterised on the processor: the picture may be scaled
    long long framesDrawn_ = 0;
    glm::mat4 lastShadowMatrix_{1};
    RenderCounts counts_;
    PassTimer passTimer_;
};

// Reads the default framebuffer back and writes it as a PNG.
bool SaveScreenshot(const std::string& file, int width, int height);

}  // namespace engine::render
