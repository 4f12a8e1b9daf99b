#include "engine/platform/user_folder_sync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
// The page's side of this is web/pre.js: it reads the folder back from
// IndexedDB before main and writes it through on Module.vaultlineSave().
std::function<void()> UserFolderSync() {
    return [] {
        EM_ASM({
            if (Module['vaultlineSave']) Module['vaultlineSave']();
        });
    };
}

#else
std::function<void()> UserFolderSync() {
    return {};
}
#endif

}  // namespace engine
