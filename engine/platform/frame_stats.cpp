#include "engine/platform/frame_stats.h"

#include <fmt/format.h>

namespace engine {

std::string FrameStats::Summary() const {
    double n = frames_ > 0 ? static_cast<double>(frames_) : 1;
    return fmt::format(
        "frames {} in {:.2f} s: {:.1f} fps; per frame simulation {:.2f} ms, render {:.2f} ms, "
        "present {:.2f} ms",
        frames_, wall_, fps(), 1000 * simulation_ / n, 1000 * render_ / n, 1000 * present_ / n);
}

}  // namespace engine
