#include <SDL.h>

#include <cstdlib>

#include "engine/platform/run_window.h"

namespace engine {

// SDL picks the platform's place for per-user data (and creates it); the
// current folder is the last resort when there is none.
std::string UserDataFolder(std::string* problem) {
#ifdef __EMSCRIPTEN__
    // The page keeps this folder in IndexedDB (web/pre.js).
    (void)problem;
    return "/save/";
#else
#if defined(__linux__) && !defined(__ANDROID__)
    // An empty XDG_DATA_HOME means "the default" (~/.local/share); SDL would
    // take it as the filesystem's root.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && !*data) unsetenv("XDG_DATA_HOME");
#endif
    char* folder = SDL_GetPrefPath("Vaultline", "Vaultline");
    if (!folder) {
        if (problem) *problem = SDL_GetError();
        return "./";
    }
    std::string path(folder);
    SDL_free(folder);
    return path;
#endif
}

}  // namespace engine
