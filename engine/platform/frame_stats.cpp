/*
 * Adds up frame timings during a run and turns them into a one-line report. Add sorts each frame
 * time into a histogram bucket, and FrameTimeAt counts through the buckets to find a percentile
 * for Summary.
 */
#include "engine/platform/frame_stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

void FrameStats::Add(double simulation, double render, double present, double frame) {
    ++frames_;
    simulation_ += simulation;
    render_ += render;
    present_ += present;
    // A frame of 16.32 ms gives 326.4, so bucket 326. The limit is applied while the value is
    // still a double, so a huge time cannot overflow the cast.
    double bucket = std::floor(std::max(frame, 0.0) / kBucketSeconds);
    ++frameTimes_[static_cast<size_t>(std::min(bucket, static_cast<double>(kBuckets - 1)))];
}

double FrameStats::FrameTimeAt(double fraction) const {
    if (frames_ == 0) return 0;
    // The smallest time that at least `fraction` of the frames stay within.
    const double wanted = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(frames_));
    int64_t seen = 0;
    for (int i = 0; i < kBuckets; ++i) {
        seen += frameTimes_[static_cast<size_t>(i)];
        // The bucket's upper edge is returned: bucket 326 gives 16.35 ms. At least one frame is
        // wanted, or a fraction of 0 would stop at an empty first bucket.
        if (static_cast<double>(seen) >= std::max(wanted, 1.0)) return (i + 1) * kBucketSeconds;
    }
    return kBuckets * kBucketSeconds;
}

std::string FrameStats::Summary() const {
    double n = frames_ > 0 ? static_cast<double>(frames_) : 1;
    std::string changes;
    if (sceneChanges_ > 0)
        changes = fmt::format("; {} scene change{}, the slowest {:.1f} ms", sceneChanges_,
                              sceneChanges_ == 1 ? "" : "s", 1000 * slowestSceneChange_);
    return fmt::format(
        "frames {} in {:.2f} s: {:.1f} fps; frame median {:.2f} ms, 99th percentile {:.2f} ms; "
        "per frame simulation {:.2f} ms, render {:.2f} ms, present {:.2f} ms{}",
        frames_, wall_, fps(), 1000 * FrameTimeAt(0.5), 1000 * FrameTimeAt(0.99),
        1000 * simulation_ / n, 1000 * render_ / n, 1000 * present_ / n, changes);
}

}  // namespace engine
