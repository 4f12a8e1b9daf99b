// FALLBACK until the windowed platform lands: this build has no window, so a
// windowed run says so and fails. Delete this file when engine/platform
// defines engine::RunWindowed.
#include <cstdio>

#include "engine/platform/run_window.h"

namespace engine {

int RunWindowed(Engine&, const WindowOptions&) {
    std::fputs("no window support in this build\n", stderr);
    return 1;
}

}  // namespace engine
