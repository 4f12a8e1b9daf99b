#pragma once
// How good the picture is, against how much it costs: one level that the
// renderer reads every frame, so a settings screen can switch it at once
// (slow devices take a lower one).
#include <cmath>

namespace engine {

enum class PictureQuality { Low = 0, Medium = 1, High = 2 };

// Where skinned models are bent: in a vertex shader on the GPU, or on the
// processor once a frame. Automatic picks the processor on a software GL.
enum class SkinningPlace { Automatic, Gpu, Processor };

struct RenderSettings {
    PictureQuality quality = PictureQuality::High;
    // Set by whoever picks the level (the command line, a settings screen).
    // Unpicked, a software GL starts at medium: high's multisampling costs it
    // several times the frame.
    bool chosen = false;
    void Choose(PictureQuality level) {
        quality = level;
        chosen = true;
    }

    // What each level turns on.
    // Anti-aliasing: high takes 4 samples a pixel, medium a cheap edge filter
    // after the picture is drawn, low neither.
    int MultisampleCount() const { return quality == PictureQuality::High ? 4 : 0; }
    bool EdgeFilter() const { return quality == PictureQuality::Medium; }
    // Whether the 3D picture goes straight into the window (low), which then
    // needs a depth buffer of its own; the other levels draw it offscreen with
    // one of the picture's. A window opened without one still shows low: its
    // picture is drawn offscreen and copied in.
    bool PictureInWindow() const { return MultisampleCount() < 2 && !EdgeFilter(); }
    float ShadowSpread() const {  // how far apart the shadow taps lie, in map texels: 0 hard
        return quality == PictureQuality::High     ? 1.0f
               : quality == PictureQuality::Medium ? 0.5f
                                                   : 0;
    }
    float TextureAnisotropy() const {  // sharper far textures at grazing angles; 1: off
        return quality == PictureQuality::High ? 4.0f : 1.0f;
    }

    // The 3D picture's size against the window's (the interface always takes
    // the window's). A software GL rasterises every pixel on the processor, so
    // at medium a window of more than kScenePixels pixels gets a picture of
    // about that many, which the edge filter's copy scales up to the window.
    // High keeps every pixel, and a hardware GL has the fill rate for the
    // window. Low draws straight into the window, except where
    // `scaleLowOnSoftwareGl` is set (the browser, whose page compositor
    // copies the whole canvas once more on a software GL): there a window of
    // more than kLowScenePixels gets a picture of about that many, copied up.
    static constexpr double kScenePixels = 1'000'000;
    static constexpr double kLowScenePixels = 460'800;  // half of 1280x720
    bool scaleLowOnSoftwareGl = false;
    float SceneScale(int width, int height, bool softwareGl) const {
        const double pixels = static_cast<double>(width) * height;
        const double most = quality == PictureQuality::Medium ? kScenePixels
                            : quality == PictureQuality::Low && scaleLowOnSoftwareGl
                                ? kLowScenePixels
                                : 0;
        if (!softwareGl || most == 0 || pixels <= most) return 1.0f;
        return static_cast<float>(std::sqrt(most / pixels));
    }

    // Where skinned models are bent, read when the renderer starts. A
    // software GL runs vertex shaders on the processor anyway; there a
    // skinning shader would bend each model twice a frame (the picture and
    // the shadow map) and costs two large programs with their compiled
    // variants, where bent once on the processor the models are drawn by the
    // plain mesh programs. A GPU bends them in parallel for free.
    SkinningPlace skinning = SkinningPlace::Automatic;
    bool SkinOnProcessor(bool softwareGl) const {
        return skinning == SkinningPlace::Processor ||
               (skinning == SkinningPlace::Automatic && softwareGl);
    }
};

}  // namespace engine
