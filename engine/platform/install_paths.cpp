/*
 * Works out folders from the running binary's place and accepts a data folder only if a file
 * expected in it is there; InstalledAssetFolder builds on ExecutableFolder.
 */
#include "engine/platform/install_paths.h"

#include <SDL.h>

#include <filesystem>

namespace engine {

std::string ExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string folder(base);
    // SDL hands over ownership of the string, so it is freed once copied.
    SDL_free(base);
    return folder;
}

std::string InstalledAssetFolder() {
    const std::string exe = ExecutableFolder();
    if (exe.empty()) return {};
    namespace fs = std::filesystem;
    // With an error code the file checks report failure instead of throwing.
    std::error_code ec;
    const fs::path assets = fs::path(exe) / ".." / "share" / "vaultline";
    if (!fs::is_regular_file(assets / "build.json", ec)) return {};
    // Resolves the "..", so /usr/bin/../share becomes /usr/share.
    return fs::weakly_canonical(assets, ec).string();
}

std::string FontFolder(const std::string& assetRoot) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string own = assetRoot + "/fonts";
    if (fs::is_regular_file(own + "/OpenSans-Regular.ttf", ec)) return own;
    const std::string system = "/usr/share/fonts/truetype/open-sans";
    if (fs::is_regular_file(system + "/OpenSans-Regular.ttf", ec)) return system;
    return own;  // so the error names the asset folder
}

}  // namespace engine
