/*
 * Charges the time between marks to passes: Begin sets the mark, then each End adds the time since
 * it to one pass and moves it on, so an End belongs right after its pass's drawing. Summary
 * averages the sums over the frames begun.
 */
#include "engine/render/pass_timer.h"

#include <fmt/format.h>

#include "engine/render/gl.h"

namespace engine::render {

namespace {
// Indexed by Pass, so it must keep the enum's order.
constexpr const char* kNames[PassTimer::kPasses] = {"collect", "opaque", "sky",       "see-through",
                                                    "effects", "filter", "interface", "shadow map"};
}

void PassTimer::Begin() {
    if (!enabled) return;
    glFinish();
    mark_ = Clock::now();
    ++frames_;
}

void PassTimer::End(Pass pass) {
    if (!enabled) return;
    glFinish();
    const Clock::time_point now = Clock::now();
    seconds_[pass] += std::chrono::duration<double>(now - mark_).count();
    mark_ = now;
}

std::string PassTimer::Summary() const {
    // Also keeps the averages below from dividing by zero.
    if (frames_ == 0) return {};
    std::string text = "passes:";
    double total = 0;
    for (int i = 0; i < kPasses; ++i) {
        text += fmt::format(" {} {:.2f} ms{}", kNames[i], 1000 * seconds_[i] / frames_,
                            i + 1 < kPasses ? "," : "");
        total += seconds_[i];
    }
    return text + fmt::format("; {:.2f} ms a frame in all, over {} frames (each pass waited for)",
                              1000 * total / frames_, frames_);
}

}  // namespace engine::render
