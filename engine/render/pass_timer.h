#pragma once
// Where a frame's drawing time goes, pass by pass: asked for (--pass-times),
// the renderer waits for the GL to finish each pass before the next, so a
// software GL's rasterising is counted in the pass that asked for it rather
// than in the swap. Waiting serialises the GL's work, so the sum is more than
// a normal frame takes. Off, it costs nothing but a flag test.
#include <array>
#include <chrono>
#include <string>

namespace engine::render {

class PassTimer {
  public:
    enum Pass { Collect, Opaque, Sky, SeeThrough, Effects, Filter, Interface, Shadows, kPasses };

    bool enabled = false;
    // The frame starts: waits for what is left of the last one.
    void Begin();
    // The pass just issued: waits for it, and counts the time since the last mark.
    void End(Pass pass);
    // "collect 0.30 ms, opaque 4.10 ms, ... over N frames", or empty when never used.
    std::string Summary() const;

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point mark_{};
    std::array<double, kPasses> seconds_{};
    long long frames_ = 0;
};

}  // namespace engine::render
