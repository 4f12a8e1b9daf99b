#pragma once
// The sky gradient, drawn after the opaque meshes where nothing covers the far plane.
#include <string>

#include "engine/render/frame_view.h"
#include "engine/render/gl.h"

namespace engine::render {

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
