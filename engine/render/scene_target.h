#pragma once
// Where the 3D picture is drawn, and how its edges are smoothed:
// - multisampled: an offscreen framebuffer of several samples a pixel,
//   resolved into the window's framebuffer at the end;
// - post-filtered (where multisampling is not asked for or not offered): an
//   offscreen picture that a cheap edge filter copies into the window's;
// - plain: straight into the window's framebuffer.
// The interface is drawn after, on the window's framebuffer: its shapes are
// already smooth.
#include <string>

#include "engine/render/gl.h"

namespace engine {
class Log;
}

namespace engine::render {

class SceneTarget {
  public:
    enum class Smoothing { None, Multisample, PostFilter };

    explicit SceneTarget(Log& log) : log_(log) {}
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    bool Init(std::string& error);
    // Binds the target for a frame of that size: `samples` of 2 or more asks
    // for multisampling (at most what the GL offers, else the post filter);
    // otherwise `postFilter` asks for the filter.
    void Begin(int width, int height, int samples, bool postFilter);
    // Brings the frame into the window's framebuffer and binds that.
    void End();
    Smoothing smoothing() const { return mode_; }

  private:
    bool Make(Smoothing mode, int width, int height, int samples);
    void Release();
    void Resolve();
    void Filter();
    Log& log_;
    GLuint framebuffer_ = 0, color_ = 0, texture_ = 0, depth_ = 0;
    GLuint filter_ = 0, filterVao_ = 0;
    GLint filterLast_ = -1, filterScene_ = -1;
    Smoothing mode_ = Smoothing::None, made_ = Smoothing::None;
    int width_ = 0, height_ = 0, samples_ = 0, maxSamples_ = -1;
    bool multisampleFailed_ = false;  // the GL refused it: the post filter instead
    bool resolveChecked_ = false;
};

}  // namespace engine::render
