#pragma once
// Asset files that the browser's page leaves out of its package and fetches
// when the game first asks for one (the places' race music: a page that
// starts quickly, and only the music of the places played comes down). The
// page lists them; on the desktop and under node every asset is in its
// folder and the list is empty.
#include <functional>
#include <string>

namespace engine {

// True when `file` (a path under the asset folder, as the game opens it) is
// not in the package but can be fetched.
bool OnRequest(const std::string& file);

// Fetches `file` into the file system; `done(true)` once it can be opened,
// `done(false)` when it could not be fetched (the page logs why). Called on
// the main thread, between frames; never called on the desktop.
void FetchOnRequest(const std::string& file, std::function<void(bool)> done);

}  // namespace engine
