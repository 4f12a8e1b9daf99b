#pragma once
// Whether a window can be shown at all. On Linux a window needs an X or a
// Wayland display; without one SDL would fall back to a driver nobody sees.
#include <string>

namespace engine {

// True when a window can be shown (or the platform cannot tell); otherwise
// false with the reason in `why`. An explicit SDL_VIDEODRIVER is trusted.
bool DisplayAvailable(std::string& why);

}  // namespace engine
