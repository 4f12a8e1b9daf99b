#pragma once
// Where each frame's time goes: the simulation (engine.Tick), drawing (the
// renderer's CPU work) and presenting (the swap, where a software GL does
// its rasterising), summed over the run; and how long whole frames took, kept
// as a histogram so that the median and the 99th percentile come out without
// storing every frame. The frames of each named part of the run
// (Engine::runPart) are tallied again on their own.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FrameStats {
  public:
    static constexpr double kBucketSeconds = 0.00005;  // 0.05 ms
    static constexpr int kBuckets = 20000;  // up to one second; longer ones share the last

    // The frames of the whole run, or of one part of it.
    class Tally {
      public:
        void Add(double simulation, double render, double present, double frame);
        int64_t frames() const { return frames_; }
        // The frame time that `fraction` of the frames took at most (0.5: the median), in
        // seconds, to the nearest 0.05 ms.
        double FrameTimeAt(double fraction) const;
        // "frame median 16.30 ms, 99th percentile 18.45 ms; per frame simulation 1.10 ms,
        // render 2.30 ms, present 12.0 ms"
        std::string Figures() const;

      private:
        int64_t frames_ = 0;
        double simulation_ = 0, render_ = 0, present_ = 0;
        std::array<uint32_t, kBuckets> frameTimes_{};
    };

    // One frame: its parts, and the whole of it from the start of this frame to the next;
    // `part` names the part of the run it belongs to (none when empty).
    void Add(double simulation, double render, double present, double frame,
             std::string_view part = {});
    void SetWall(double seconds) { wall_ = seconds; }
    // A scene change: from the start of the frame that replaced the scene (where
    // the input that asked for it was read) until the new scene's first whole
    // frame was presented.
    void AddSceneChange(double seconds) {
        ++sceneChanges_;
        slowestSceneChange_ = seconds > slowestSceneChange_ ? seconds : slowestSceneChange_;
    }
    int64_t frames() const { return whole_.frames(); }
    double fps() const { return wall_ > 0 ? static_cast<double>(frames()) / wall_ : 0; }
    double FrameTimeAt(double fraction) const { return whole_.FrameTimeAt(fraction); }
    // The frames added under a part's name; null when none were.
    const Tally* Part(std::string_view name) const;
    // "frames 600 in 9.8 s: 61.2 fps; frame median 16.30 ms, 99th percentile 18.45 ms; per frame
    // simulation 1.10 ms, render 2.30 ms, present 12.0 ms", then "; 1 scene change, the slowest
    // 45.0 ms" when the scene changed
    std::string Summary() const;
    // A line for each named part, in the order they first came, each ending in a newline:
    // "results count: frames 179, frame median 10.05 ms, 99th percentile 12.00 ms; per frame
    // simulation 0.20 ms, render 2.30 ms, present 7.00 ms"
    std::string PartSummaries() const;

  private:
    struct NamedTally {
        std::string name;
        Tally tally;
    };

    Tally& PartTally(std::string_view name);  // made when the name first comes

    Tally whole_;
    // A histogram each, made once per name: a frame allocates nothing.
    std::vector<std::unique_ptr<NamedTally>> parts_;
    int64_t sceneChanges_ = 0;
    double slowestSceneChange_ = 0, wall_ = 0;
};

}  // namespace engine
