#pragma once
// Where the 3D picture is drawn, and how its edges are smoothed:
// - multisampled: an offscreen framebuffer of several samples a pixel,
//   resolved into the window's framebuffer at the end;
// - post-filtered (where multisampling is not asked for or not offered): an
//   offscreen picture that a cheap edge filter copies into the window's;
// - plain: straight into the window's framebuffer, or, where the window was
//   opened without a depth buffer, offscreen and copied in as it is.
// Post-filtered or plain, the picture may be smaller than the window: the
// filter, or the plain copy, then scales it up as it copies it. The interface is drawn after, on
// the window's framebuffer at its full size: its shapes are already smooth.

#include "engine/render/gl.h"

namespace engine {
class Log;
}

namespace engine::render {

class SceneTarget {
  public:
    enum class Smoothing { None, Multisample, PostFilter, Copy };

    explicit SceneTarget(Log& log) : log_(log) {}
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes the filter's vertex array (its programs are built when a picture needs one).
    void Init();
    // Binds the target for a frame in a window of that size, and sets the
    // viewport to the picture's: `samples` of 2 or more asks for
    // multisampling (at most what the GL offers, else the post filter);
    // otherwise `postFilter` asks for the filter. `scale` (at most 1) sizes
    // the picture against the window when post-filtered; otherwise it is the
    // window's.
    void Begin(int width, int height, int samples, bool postFilter, float scale = 1.0f);
    // Builds what Begin with these arguments will need (its edge filter), so
    // that the compiler is done with before the first frame.
    void Prepare(int width, int height, int samples, bool postFilter, float scale = 1.0f);
    // Brings the frame into the window's framebuffer, binds that and sets the
    // viewport to the window.
    void End();
    Smoothing smoothing() const { return mode_; }
    int pictureWidth() const { return pictureWidth_; }  // the 3D picture's size this frame
    int pictureHeight() const { return pictureHeight_; }

  private:
    struct Plan {
        Smoothing mode;
        int samples, width, height;  // the picture's
    };
    Plan Decide(int width, int height, int samples, bool postFilter, float scale);
    bool Make(Smoothing mode, int width, int height, int samples);
    void Release();
    void Resolve();
    void Filter();
    // Builds the edge filter for a scaled or a whole picture the first time one needs it.
    bool PrepareFilter(bool scaled);
    Log& log_;
    GLuint framebuffer_ = 0, color_ = 0, texture_ = 0, depth_ = 0;
    GLuint filter_ = 0, scaledFilter_ = 0, filterVao_ = 0;
    GLint filterLast_ = -1, scaledWindowToPicture_ = -1, scaledLast_ = -1;
    Smoothing mode_ = Smoothing::None, made_ = Smoothing::None;
    int width_ = 0, height_ = 0, samples_ = 0, maxSamples_ = -1;  // what was made
    int windowWidth_ = 0, windowHeight_ = 0, pictureWidth_ = 0, pictureHeight_ = 0;
    bool scaled_ = false;  // the picture made is smaller than the window
    bool filterFailed_ = false, scaledFilterFailed_ = false;
    bool multisampleFailed_ = false;  // the GL refused it: the post filter instead
    bool resolveChecked_ = false;
    int windowDepthBits_ = -1;  // -1: not asked yet
};

}  // namespace engine::render
