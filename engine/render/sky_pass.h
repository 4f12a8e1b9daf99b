#pragma once
// The sky gradient, drawn after the opaque meshes where nothing covers the far
// plane, and the scene's Backdrop standing on its horizon.
#include <array>
#include <glm/glm.hpp>

#include "engine/render/backdrop_strip.h"
#include "engine/render/coloured_program.h"
#include "engine/render/frame_view.h"
#include "engine/render/gl.h"

namespace engine::render {

// The bands of the sky's strip (0 at the bottom of the screen, `bands` in all)
// that look at or above the horizon: below it the gradient is the horizon
// colour the frame is cleared to, so those bands need not be drawn. Empty
// (first > last) when the whole screen looks below the horizon.
struct SkyBands {
    int first = 0, last = -1;
    bool empty() const { return first > last; }
};
SkyBands BandsAboveHorizon(const glm::mat4& inverseViewProjection, int bands);

// The strip's colours are worked out here, a few dozen vertices a frame, and
// drawn by the ColouredProgram straight onto the far plane.
class SkyPass {
  public:
    explicit SkyPass(const ColouredProgram& program) : program_(program) {}
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;
    void Init();
    void Draw(const FrameView& view);

  private:
    void DrawSky(const FrameView& view, const glm::mat4& inverse, const SkyBands& bands);
    void DrawBackdrop(const FrameView& view);

    static constexpr int kBands = 24;
    const ColouredProgram& program_;
    GLuint vao_ = 0, buffer_ = 0;
    std::array<ColouredVertex, 2 * (kBands + 1)> strip_{};
    // The backdrop's strips change only with the scene: uploaded once each.
    GLuint landVao_ = 0, landBuffer_ = 0;
    size_t landCapacity_ = 0;
    BackdropStrip land_;
};

}  // namespace engine::render
