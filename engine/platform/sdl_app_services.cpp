/*
 * Passes the address to SDL_OpenURL, whose zero return means success.
 */
#include "engine/platform/sdl_app_services.h"

#include <SDL.h>

namespace engine {

bool SdlAppServices::OpenInBrowser(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace engine
