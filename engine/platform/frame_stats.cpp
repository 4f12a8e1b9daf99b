/*
 * Adds every frame to a whole-run tally and, when it carries a part name, to that part's tally
 * too, then formats both as text. Sums give the averages and a fixed histogram gives the
 * percentiles. Times enter in seconds and are printed in milliseconds. The fps figure stays 0
 * until SetWall has supplied a positive duration.
 */
#include "engine/platform/frame_stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

void FrameStats::Tally::Add(double simulation, double render, double present, double frame) {
    ++frames_;
    simulation_ += simulation;
    render_ += render;
    present_ += present;
    // A frame of 0.01632 s gives 326.4, so bucket 326. The upper clamp is applied while still a
    // double, so a huge time cannot overflow the cast.
    double bucket = std::floor(std::max(frame, 0.0) / kBucketSeconds);
    ++frameTimes_[static_cast<size_t>(std::min(bucket, static_cast<double>(kBuckets - 1)))];
}

double FrameStats::Tally::FrameTimeAt(double fraction) const {
    if (frames_ == 0) return 0;
    // The smallest time that at least `fraction` of the frames stay within.
    const double wanted = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(frames_));
    int64_t seen = 0;
    for (int i = 0; i < kBuckets; ++i) {
        seen += frameTimes_[static_cast<size_t>(i)];
        // With 3 frames and fraction 0.5, wanted is 2: the second fastest frame's bucket answers,
        // by its upper edge. The floor of 1 keeps fraction 0 from matching an empty first bucket.
        if (static_cast<double>(seen) >= std::max(wanted, 1.0)) return (i + 1) * kBucketSeconds;
    }
    return kBuckets * kBucketSeconds;
}

std::string FrameStats::Tally::Figures() const {
    // Dividing by 1 when empty prints zeros instead of NaN.
    double n = frames_ > 0 ? static_cast<double>(frames_) : 1;
    return fmt::format(
        "frame median {:.2f} ms, 99th percentile {:.2f} ms; "
        "per frame simulation {:.2f} ms, render {:.2f} ms, present {:.2f} ms",
        1000 * FrameTimeAt(0.5), 1000 * FrameTimeAt(0.99), 1000 * simulation_ / n,
        1000 * render_ / n, 1000 * present_ / n);
}

void FrameStats::Add(double simulation, double render, double present, double frame,
                     std::string_view part) {
    whole_.Add(simulation, render, present, frame);
    if (!part.empty()) PartTally(part).Add(simulation, render, present, frame);
}

FrameStats::Tally& FrameStats::PartTally(std::string_view name) {
    for (auto& p : parts_)
        if (p->name == name) return p->tally;
    // Held by pointer, so tallies already handed out by Part stay valid when the vector grows.
    auto& made = parts_.emplace_back(std::make_unique<NamedTally>());
    made->name = name;
    return made->tally;
}

const FrameStats::Tally* FrameStats::Part(std::string_view name) const {
    for (const auto& p : parts_)
        if (p->name == name) return &p->tally;
    return nullptr;
}

std::string FrameStats::Summary() const {
    std::string changes;
    if (sceneChanges_ > 0)
        changes = fmt::format("; {} scene change{}, the slowest {:.1f} ms", sceneChanges_,
                              sceneChanges_ == 1 ? "" : "s", 1000 * slowestSceneChange_);
    return fmt::format("frames {} in {:.2f} s: {:.1f} fps; {}{}", frames(), wall_, fps(),
                       whole_.Figures(), changes);
}

std::string FrameStats::PartSummaries() const {
    std::string lines;
    // Frames added without a name appear in no line here.
    for (const auto& p : parts_)
        lines += fmt::format("{}: frames {}, {}\n", p->name, p->tally.frames(), p->tally.Figures());
    return lines;
}

}  // namespace engine
