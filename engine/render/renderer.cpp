#include "engine/render/renderer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#endif

#include "engine/app/engine.h"
#include "engine/platform/install_paths.h"
#include "engine/render/coloured_program.h"
#include "engine/render/effects_pass.h"
#include "engine/render/gl.h"
#include "engine/render/image_io.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_pass.h"
#include "engine/render/mesh_programs.h"
#include "engine/render/model_prefetch.h"
#include "engine/render/scene_target.h"
#include "engine/render/shader.h"
#include "engine/render/shadow_map.h"
#include "engine/render/skinned_pass.h"
#include "engine/render/sky_pass.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ui_pass.h"

namespace engine::render {

Renderer::Renderer(Engine& engine) : engine_(engine) {}
Renderer::~Renderer() = default;

void Renderer::Prepare() {
    if (ui_) return;
    textures_ = std::make_unique<TextureCache>(engine_.assetRoot, engine_.log);
    ui_ = std::make_unique<UiPass>(*textures_);
    ui_->StartFontBake(engine_.tasks, FontFolder(engine_.assetRoot));
}

void Renderer::Prefetch() {
    prefetch_ = std::make_unique<ModelPrefetch>();
    prefetch_->Read(engine_);
}

bool Renderer::Init(std::string& error) {
    Prepare();
    meshes_ = std::make_unique<MeshLibrary>(engine_.assetRoot, engine_.log);
    meshPrograms_ = std::make_unique<MeshPrograms>();
    meshPass_ = std::make_unique<MeshPass>(*meshes_, *textures_, *meshPrograms_);
    skinnedPass_ = std::make_unique<SkinnedPass>(engine_.log);
    skinnedPass_->TakeFrom(prefetch_.get());
    coloured_ = std::make_unique<ColouredProgram>();
    effects_ = std::make_unique<EffectsPass>(*coloured_);
    shadows_ = std::make_unique<ShadowMap>();
    sky_ = std::make_unique<SkyPass>(*coloured_);
    target_ = std::make_unique<SceneTarget>(engine_.log);
    softwareGl_ = SoftwareRenderer();
    SetSoftwareFragmentPrecision(softwareGl_);
    if (!engine_.renderSettings.chosen && softwareGl_)
        engine_.renderSettings.quality = PictureQuality::Medium;
#ifdef __EMSCRIPTEN__
    engine_.renderSettings.scaleLowOnSoftwareGl = true;
#endif
    const bool soft = engine_.renderSettings.ShadowSpread() > 0;
    meshPass_->Init();
    if (!meshPrograms_->Init(soft, error) ||
        !skinnedPass_->Init(engine_.renderSettings.SkinOnProcessor(softwareGl_), soft,
                            *meshPrograms_, error) ||
        !coloured_->Init(error) || !effects_->Init(error) || !ui_->Init(error))
        return false;
    sky_->Init();
    target_->Init();
    if (!shadows_->Init(shadowMapSize)) {
        error = "the shadow map's framebuffer is incomplete";
        return false;
    }
    // The window's size, as the viewport starts: its picture's filter is built
    // now too, and then the compiler's library can go before the first frame
    // makes the picture and the GL compiles what the passes draw.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const RenderSettings& quality = engine_.renderSettings;
    if (viewport[2] > 0 && viewport[3] > 0)
        target_->Prepare(viewport[2], viewport[3], quality.MultisampleCount(), quality.EdgeFilter(),
                         quality.SceneScale(viewport[2], viewport[3], softwareGl_));
    ReleaseCompilerAfterBuilds();
    return true;
}

void Renderer::Render(int width, int height) {
    passTimer_.Begin();
    const RenderSettings& quality = engine_.renderSettings;
    textures_->SetAnisotropy(quality.TextureAnisotropy());
    // A level picked since the start may want the other shadow filter: built now, once.
    const bool softShadows = quality.ShadowSpread() > 0;
    std::string error;
    if (!meshPrograms_->PrepareShadowFilter(softShadows, error) ||
        !skinnedPass_->PrepareShadowFilter(softShadows, error))
        if (!error.empty()) engine_.log.Error("renderer: " + error);
    BuildFrameView(engine_, width, height, view_);
    const glm::mat4* lightViewProjection = view_.sunShadows ? &shadows_->Fit(view_) : nullptr;
    occlusion_.BeginFrame(view_.cameraPosition, view_.focus ? &view_.focusPoint : nullptr,
                          view_.frameSeconds);
    meshPass_->Collect(engine_, view_, lightViewProjection, occlusion_);
    skinnedPass_->Collect(engine_, view_, lightViewProjection, occlusion_);
    occlusion_.EndFrame();
    effects_->Collect(engine_, view_);
    passTimer_.End(PassTimer::Collect);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view is left-handed (a mirror of GL's), so outward faces wind clockwise on screen.
    glFrontFace(GL_CW);

    // The meshes are lit by the shadow map drawn at the end of the last
    // frame. Drawing it after the view lets a software GL rasterise it while
    // the frame is presented and the next one simulated, instead of holding
    // up this frame's drawing; shadows trail the casters by one frame.
    LightingUniforms lighting;
    if (lightViewProjection && shadowReady_) {
        lighting.shadowMatrix = lastShadowMatrix_;
        lighting.shadowTexture = shadows_->texture();
        lighting.shadowStrength = 0.65f;
        lighting.shadowNormalOffset = 1.5f * shadows_->texelSize();
        lighting.shadowSpread = quality.ShadowSpread() / static_cast<float>(shadowMapSize);
    }
    lighting.nearFade = {occlusion_.nearFadeStart, occlusion_.nearFadeEnd};

    target_->Begin(width, height, quality.MultisampleCount(), quality.EdgeFilter(),
                   quality.SceneScale(width, height, softwareGl_));
    // The horizon colour: the sky leaves out what lies below the horizon, which is this.
    glClearColor(view_.horizonColor.r, view_.horizonColor.g, view_.horizonColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    meshPass_->DrawOpaque(view_, lighting);
    skinnedPass_->DrawOpaque(view_, lighting);
    passTimer_.End(PassTimer::Opaque);
    sky_->Draw(view_);
    passTimer_.End(PassTimer::Sky);
    meshPass_->DrawTransparent(view_, lighting);
    skinnedPass_->DrawTransparent(view_, lighting);
    passTimer_.End(PassTimer::SeeThrough);
    effects_->Draw(view_);
    passTimer_.End(PassTimer::Effects);
    target_->End();
    passTimer_.End(PassTimer::Filter);
    ui_->Draw(engine_, width, height, cursorShown_ ? &cursor_ : nullptr);
    passTimer_.End(PassTimer::Interface);

    // The window's first frame is the one the player waits for at start: the
    // shadow map, which only the next frame reads, waits a frame, and with it
    // the compiling of its programs (on a software GL the slowest part of a
    // first frame after the lit meshes').
    shadowReady_ = lightViewProjection != nullptr && framesDrawn_ > 0;
    ++framesDrawn_;
    if (prefetch_) {  // what the first frame did not take, no later one does either
        skinnedPass_->TakeFrom(nullptr);
        prefetch_.reset();
    }
    if (shadowReady_) {
        shadows_->Begin();
        meshPass_->DrawShadowCasters(*lightViewProjection);
        skinnedPass_->DrawShadowCasters(*lightViewProjection);
        shadows_->End();
        lastShadowMatrix_ = shadows_->textureMatrix();
        glViewport(0, 0, width, height);
    }
    passTimer_.End(PassTimer::Shadows);
    // A frame that built programs (a picture quality picked since): the
    // compiler's library can go again.
    ReleaseCompilerAfterBuilds();

    counts_ = {meshPass_->drawCalls() + skinnedPass_->drawCalls() + effects_->drawCalls() +
                   ui_->drawCalls() + 1,
               meshPass_->instanceCount() + skinnedPass_->modelCount(), effects_->particleCount(),
               ui_->quadCount()};
}

namespace {
#ifdef __EMSCRIPTEN__
// A browser names its GL only when asked through an extension ("WebKit WebGL"
// otherwise), and a software one (SwiftShader) is known by that name.
std::string UnmaskedRenderer() {
    auto* name = reinterpret_cast<char*>(EM_ASM_INT({
        var gl = typeof GLctx == 'undefined' ? null : GLctx;
        var info = gl && gl.getExtension('WEBGL_debug_renderer_info');
        return info ? allocateUTF8(String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL))) : 0;
    }));
    if (!name) return {};
    std::string text(name);
    std::free(name);
    return text;
}
#endif
}  // namespace

std::string Renderer::DeviceName() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    std::string name = renderer ? renderer : "?";
#ifdef __EMSCRIPTEN__
    if (std::string unmasked = UnmaskedRenderer(); !unmasked.empty()) name = unmasked;
#endif
    return name + ", " + (version ? version : "?");
}

bool Renderer::SoftwareRenderer() {
    std::string name = DeviceName();
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

bool SaveScreenshot(const std::string& file, int width, int height) {
    ImageRGBA image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL reads bottom row first; PNG rows go top down. The picture is opaque.
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> line(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &image.pixels[static_cast<size_t>(y) * row];
        uint8_t* b = &image.pixels[static_cast<size_t>(height - 1 - y) * row];
        std::copy_n(a, row, line.data());
        std::copy_n(b, row, a);
        std::copy_n(line.data(), row, b);
    }
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return WritePng(file, image);
}

}  // namespace engine::render
