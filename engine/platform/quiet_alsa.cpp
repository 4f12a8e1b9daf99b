#include "engine/platform/quiet_alsa.h"

// Desktop Linux only: phones and the browser have no ALSA.
#if defined(__linux__) && !defined(__ANDROID__)
#define VAULTLINE_HAS_ALSA 1
#include <dlfcn.h>
#endif

namespace engine {

#ifdef VAULTLINE_HAS_ALSA

namespace {

// ALSA's error handler: file, line, function, error number, printf format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetHandler = int (*)(AlsaErrorHandler);

void Drop(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaErrors() {
    // Kept open for the whole run, so the handler stays with the library SDL uses.
    static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!library) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(&Drop);
}

#else

void QuietAlsaErrors() {}

#endif

}  // namespace engine
