#include "engine/platform/gl_driver_preload.h"

#include <GLES3/gl3.h>

#include <cstdlib>
#include <filesystem>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#define VAULTLINE_MESA_DRIVERS 1
#endif

namespace engine {

GlDriverPreload::GlDriverPreload(const Tasks& tasks, std::string file) {
#ifdef VAULTLINE_MESA_DRIVERS
    if (file.empty()) return;
    // RTLD_NOW: the symbols are bound here, which is most of the time a load
    // takes. Mesa's own loading of the same file then finds it loaded.
    library_ = tasks.Start(
        [file = std::move(file)] { return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL); });
#else
    (void)tasks;
    (void)file;
#endif
}

GlDriverPreload::~GlDriverPreload() {
#ifdef VAULTLINE_MESA_DRIVERS
    if (!library_.Valid()) return;
    if (void* library = library_.Get()) dlclose(library);
#endif
}

std::string GlDriverPreload::MesaDriverFile() {
#ifdef VAULTLINE_MESA_DRIVERS
    namespace fs = std::filesystem;
    fs::path folder;
    if (const char* paths = std::getenv("LIBGL_DRIVERS_PATH"); paths && *paths) {
        const std::string list = paths;
        folder = list.substr(0, list.find(':'));
    } else {
        Dl_info gl{};
        if (!dladdr(reinterpret_cast<void*>(&glGetString), &gl) || !gl.dli_fname) return {};
        folder = fs::path(gl.dli_fname).parent_path() / "dri";
    }
    std::error_code ec;
    fs::path file = folder / "swrast_dri.so";
    return fs::is_regular_file(file, ec) ? file.string() : std::string();
#else
    return {};
#endif
}

}  // namespace engine
