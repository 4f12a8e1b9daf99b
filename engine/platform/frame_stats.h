#pragma once
// Where each frame's time goes: the simulation (engine.Tick), drawing (the
// renderer's CPU work) and presenting (the swap, where a software GL does
// its rasterising), summed over the run.
#include <cstdint>
#include <string>

namespace engine {

class FrameStats {
  public:
    void Add(double simulation, double render, double present) {
        ++frames_;
        simulation_ += simulation;
        render_ += render;
        present_ += present;
    }
    void SetWall(double seconds) { wall_ = seconds; }
    int64_t frames() const { return frames_; }
    double fps() const { return wall_ > 0 ? static_cast<double>(frames_) / wall_ : 0; }
    // "frames 600 in 9.8 s: 61.2 fps; per frame simulation 1.10 ms, render 2.30 ms, present 12.0
    // ms"
    std::string Summary() const;

  private:
    int64_t frames_ = 0;
    double simulation_ = 0, render_ = 0, present_ = 0, wall_ = 0;
};

}  // namespace engine
