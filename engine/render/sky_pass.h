#pragma once
// The sky gradient, drawn after the opaque meshes where nothing covers the far plane.
#include <glm/glm.hpp>
#include <string>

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

class SkyPass {
  public:
    ~SkyPass();
    bool Init(std::string& error);
    void Draw(const FrameView& view);

  private:
    GLuint program_ = 0, vao_ = 0;
    static constexpr int kBands = 24;
    GLint inverse_ = -1, sky_ = -1, horizon_ = -1, bands_ = -1;
};

}  // namespace engine::render
