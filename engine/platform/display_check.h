#pragma once
// Whether a window can be shown at all. On Linux a window needs an X or a
// Wayland display; without one SDL would fall back to a driver nobody sees.
#include <string>

namespace engine {

// True when a window can be shown (or the platform cannot tell); otherwise
// false with the reason in `why`. An explicit SDL_VIDEODRIVER is trusted.
bool DisplayAvailable(std::string& why);

// True when SDL, left to choose, fell back to a video driver nobody sees
// ("offscreen", "dummy"): a display was named but could not be opened.
bool UnseenVideoDriver(const char* driver);

}  // namespace engine
