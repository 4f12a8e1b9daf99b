#pragma once
// Where each frame's time goes: the simulation (engine.Tick), drawing (the
// renderer's CPU work) and presenting (the swap, where a software GL does
// its rasterising), summed over the run; and how long whole frames took, kept
// as a histogram so that the median and the 99th percentile come out without
// storing every frame.
#include <array>
#include <cstdint>
#include <string>

namespace engine {

class FrameStats {
  public:
    static constexpr double kBucketSeconds = 0.00005;  // 0.05 ms
    static constexpr int kBuckets = 20000;  // up to one second; longer ones share the last

    // One frame: its parts, and the whole of it from the start of this frame to the next.
    void Add(double simulation, double render, double present, double frame);
    void SetWall(double seconds) { wall_ = seconds; }
    // A scene change: from the start of the frame that replaced the scene (where
    // the input that asked for it was read) until the new scene's first whole
    // frame was presented.
    void AddSceneChange(double seconds) {
        ++sceneChanges_;
        slowestSceneChange_ = seconds > slowestSceneChange_ ? seconds : slowestSceneChange_;
    }
    int64_t frames() const { return frames_; }
    double fps() const { return wall_ > 0 ? static_cast<double>(frames_) / wall_ : 0; }
    // The frame time that `fraction` of the frames took at most (0.5: the median), in
    // seconds, to the nearest 0.05 ms.
    double FrameTimeAt(double fraction) const;
    // "frames 600 in 9.8 s: 61.2 fps; frame median 16.30 ms, 99th percentile 18.45 ms; per frame
    // simulation 1.10 ms, render 2.30 ms, present 12.0 ms", then "; 1 scene change, the slowest
    // 45.0 ms" when the scene changed
    std::string Summary() const;

  private:
    int64_t frames_ = 0, sceneChanges_ = 0;
    double slowestSceneChange_ = 0;
    double simulation_ = 0, render_ = 0, present_ = 0, wall_ = 0;
    std::array<uint32_t, kBuckets> frameTimes_{};
};

}  // namespace engine
