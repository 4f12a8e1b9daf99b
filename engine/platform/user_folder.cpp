#include <SDL.h>

#include "engine/platform/run_window.h"

namespace engine {

// SDL picks the platform's place for per-user data (and creates it); the
// current folder is the last resort when there is none.
std::string UserDataFolder() {
    char* folder = SDL_GetPrefPath("Vaultline", "Vaultline");
    if (!folder) return "./";
    std::string path(folder);
    SDL_free(folder);
    return path;
}

}  // namespace engine
