/*
 * Chooses how the 3D picture reaches the window, keeps the offscreen framebuffer that choice
 * needs, and copies the result across. Begin has Decide turn the request into a mode, a picture
 * size and a sample count, calls Make when the framebuffer it has no longer fits, and leaves the
 * right one bound. The caller then draws, and End resolves, filters or blits according to the mode
 * and sizes that Begin stored, so the two must come in pairs. A failure of multisampling or of
 * either filter is remembered, so that later frames go straight to the fallback.
 */
#include "engine/render/scene_target.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/log.h"
#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"

namespace engine::render {

SceneTarget::~SceneTarget() {
    Release();
    if (filter_) glDeleteProgram(filter_);
    if (scaledFilter_) glDeleteProgram(scaledFilter_);
    if (filterVao_) glDeleteVertexArrays(1, &filterVao_);
}

void SceneTarget::Init() {
    glGenVertexArrays(1, &filterVao_);  // the filter's triangle comes from gl_VertexID
}

bool SceneTarget::PrepareFilter(bool scaled) {
    // The references pick which pair of members to work on, so the build below lands directly in
    // scaledFilter_ or filter_. A program of 0 can mean untried or failed; the flag tells the two
    // apart, so a failed build is neither repeated nor logged every frame.
    GLuint& program = scaled ? scaledFilter_ : filter_;
    bool& failed = scaled ? scaledFilterFailed_ : filterFailed_;
    if (program || failed) return program != 0;
    std::string error;
    program =
        BuildProgram({shaders::kEdgeFilterVertex},
                     {shaders::kEdgeFilterPicture,
                      scaled ? shaders::kEdgeFilterScaledPicture : shaders::kEdgeFilterWholePicture,
                      shaders::kEdgeFilterFragment},
                     error);
    if (!program) {
        log_.Error("renderer: " + error +
                   (scaled ? "; drawing the picture at the window's size"
                           : "; drawing the picture without smoothing its edges"));
        failed = true;
        return false;
    }
    if (scaled) {
        scaledWindowToPicture_ = glGetUniformLocation(program, "uWindowToPicture");
        scaledLast_ = glGetUniformLocation(program, "uLast");
    } else {
        filterLast_ = glGetUniformLocation(program, "uLast");
    }
    return true;
}

// Clears the record of what was made as well as the GL names: with made_ back at None, the next
// Begin that wants an offscreen mode finds a mismatch and calls Make.
void SceneTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = texture_ = depth_ = 0;
    made_ = Smoothing::None;
    width_ = height_ = samples_ = 0;
}

// Begin must have stored the window's size first, because `scaled` is judged against it. On
// failure nothing is left allocated.
bool SceneTarget::Make(Smoothing mode, int width, int height, int samples) {
    Release();
    const bool scaled = width != windowWidth_ || height != windowHeight_;
    // The alpha query below asks about GL_BACK, which exists only on the window's framebuffer, so
    // that one has to be bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    if (mode == Smoothing::Multisample) {
        // A resolve needs the window's own colour format: RGB8 when it keeps no alpha.
        GLint alphaBits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK,
                                              GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                         height);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, alphaBits ? GL_RGBA8 : GL_RGB8,
                                         width, height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        // A picture smaller than the window is scaled up with the linear filter.
        const GLint filter = scaled ? GL_LINEAR : GL_NEAREST;
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Release zeroed both names, so just the one generated above is set: color_ for multisampling,
    // texture_ for the modes that read the picture back.
    if (color_)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    else
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!complete) {
        Release();
        return false;
    }
    made_ = mode;
    width_ = width;
    height_ = height;
    samples_ = samples;
    scaled_ = scaled;
    resolveChecked_ = false;
    return true;
}

// Works out the mode and size without making a framebuffer, though it may build a filter program.
// It can leave the window's framebuffer bound, so Begin binds its target afterwards.
SceneTarget::Plan SceneTarget::Decide(int width, int height, int samples, bool postFilter,
                                      float scale) {
    if (maxSamples_ < 0) glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    Plan plan;
    // Asking for 8 samples where the GL offers 4 gives 4. Once multisampling has failed, those 4
    // still select the post filter, even with `postFilter` false.
    plan.samples = std::min(samples, maxSamples_);
    plan.mode = plan.samples >= 2 && !multisampleFailed_ ? Smoothing::Multisample
                : postFilter || plan.samples >= 2        ? Smoothing::PostFilter
                                                         : Smoothing::None;
    plan.width = width;
    plan.height = height;
    // A smaller picture without smoothing is drawn offscreen and copied up.
    if (plan.mode == Smoothing::None && scale < 1.0f) plan.mode = Smoothing::Copy;
    if ((plan.mode == Smoothing::PostFilter || plan.mode == Smoothing::Copy) && scale < 1.0f) {
        // A 1280x720 window at scale 0.75 gives 960x540. Rounding can also bring back the full
        // size (1000 at 0.9999 is 1000), so what follows compares sizes instead of testing
        // `scale`. The upper bound must not be below 1, so the window's sides must be at least 1.
        plan.width = std::clamp(static_cast<int>(std::lround(width * scale)), 1, width);
        plan.height = std::clamp(static_cast<int>(std::lround(height * scale)), 1, height);
    }
    // Each filter is built the first time a picture needs it: only one is in
    // use at a time (a scaled picture on a software GL, else the whole one).
    const bool scaled = plan.width != width || plan.height != height;
    // Two steps down: without the scaled filter the picture returns to the window's size, and the
    // next test then tries the whole-picture filter. If that fails too, the mode becomes None.
    if (plan.mode == Smoothing::PostFilter && scaled && !PrepareFilter(true)) {
        plan.width = width;
        plan.height = height;
    }
    if (plan.mode == Smoothing::PostFilter && plan.width == width && plan.height == height &&
        !PrepareFilter(false))
        plan.mode = Smoothing::None;
    // GL_DEPTH_BITS describes the bound framebuffer, so the window's is bound before asking. The
    // answer is kept for later frames.
    if (windowDepthBits_ < 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetIntegerv(GL_DEPTH_BITS, &windowDepthBits_);
    }
    if (plan.mode == Smoothing::None && windowDepthBits_ == 0) plan.mode = Smoothing::Copy;
    return plan;
}

// The plan is dropped; what lasts is the filter Decide built and the limits it asked the GL for.
// The framebuffer itself waits for Begin.
void SceneTarget::Prepare(int width, int height, int samples, bool postFilter, float scale) {
    Decide(width, height, samples, postFilter, scale);
}

void SceneTarget::Begin(int width, int height, int samples, bool postFilter, float scale) {
    const Plan plan = Decide(width, height, samples, postFilter, scale);
    mode_ = plan.mode;
    samples = plan.samples;
    windowWidth_ = width;
    windowHeight_ = height;
    const int pictureWidth = plan.width, pictureHeight = plan.height;
    // None needs no framebuffer and leaves an old one in place for later. The scaled_ test catches
    // a window that changes while the picture does not: 960x540 made for a 1280x720 window has
    // linear sampling, and must be remade when the window itself becomes 960x540.
    if (mode_ != Smoothing::None &&
        (mode_ != made_ || pictureWidth != width_ || pictureHeight != height_ ||
         (mode_ == Smoothing::Multisample && samples != samples_) ||
         scaled_ != (pictureWidth != width || pictureHeight != height)) &&
        !Make(mode_, pictureWidth, pictureHeight, samples)) {
        if (mode_ == Smoothing::Multisample) {
            log_.Error("renderer: no multisampled framebuffer of " + std::to_string(samples) +
                       " samples; smoothing edges with the post filter");
            multisampleFailed_ = true;
            // A multisampled picture has the window's size, so the whole-picture filter is the one
            // to use. Make has already released the failed attempt.
            mode_ = PrepareFilter(false) && Make(Smoothing::PostFilter, width, height, 0)
                        ? Smoothing::PostFilter
                        : Smoothing::None;
        } else {
            mode_ = Smoothing::None;
        }
    }
    if (mode_ == Smoothing::None) {
        pictureWidth_ = width;
        pictureHeight_ = height;
    } else {
        pictureWidth_ = width_;
        pictureHeight_ = height_;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mode_ == Smoothing::None ? 0 : framebuffer_);
    glViewport(0, 0, pictureWidth_, pictureHeight_);
}

void SceneTarget::End() {
    // mode_ stays Multisample even if Resolve releases the target, so neither of the following
    // branches runs on the deleted framebuffer.
    if (mode_ == Smoothing::Multisample) Resolve();
    if (mode_ == Smoothing::PostFilter) Filter();
    if (mode_ == Smoothing::Copy) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth_, windowHeight_,
                          GL_COLOR_BUFFER_BIT, scaled_ ? GL_LINEAR : GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, windowWidth_, windowHeight_);
}

void SceneTarget::Resolve() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // GL ES allows a multisample resolve only between equal rectangles, which is why Decide never
    // scales a multisampled picture.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!resolveChecked_) {
        // Once per new target: a GL that cannot resolve into the window shows
        // nothing, so it smooths with the post filter from the next frame on.
        resolveChecked_ = true;
        if (GLenum error = glGetError(); error != GL_NO_ERROR) {
            log_.Error("renderer: cannot resolve the multisampled frame (GL error " +
                       std::to_string(error) + "); smoothing edges with the post filter");
            multisampleFailed_ = true;
            // Dropping the target here, with the flag set, makes the next Begin plan the post
            // filter and build a new framebuffer for it.
            Release();
        }
    }
}

void SceneTarget::Filter() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth_, windowHeight_);
    // The triangle must cover the window whatever its depth buffer holds and whichever way the
    // triangle winds. Depth test and culling are switched on again at the end; blending stays off.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (scaled_) {
        glUseProgram(scaledFilter_);
        glUniform2f(scaledWindowToPicture_, 1.0f / static_cast<float>(windowWidth_),
                    1.0f / static_cast<float>(windowHeight_));
        // The last column and row of the picture, not of the window: 959 and 539 for a 960x540
        // picture.
        glUniform2i(scaledLast_, width_ - 1, height_ - 1);
    } else {
        glUseProgram(filter_);
        glUniform2i(filterLast_, width_ - 1, height_ - 1);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(filterVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine::render
