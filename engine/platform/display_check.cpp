/*
 * Judges from environment variables, and from the name of the driver SDL picked, whether a window
 * would be visible to anyone.
 */
#include "engine/platform/display_check.h"

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
bool Set(const char* name) {
    // A variable set to an empty string counts as unset.
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

bool DisplayAvailable(std::string& why) {
#if defined(__linux__) && !defined(__ANDROID__)
    if (Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return true;
    why = "no display to show a window on (DISPLAY and WAYLAND_DISPLAY are unset)";
    return false;
#else
    (void)why;
    return true;
#endif
}

bool UnseenVideoDriver(const char* driver) {
    // A driver named in the environment was asked for, so even "offscreen" is accepted then.
    if (Set("SDL_VIDEODRIVER") || !driver) return false;
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

}  // namespace engine
