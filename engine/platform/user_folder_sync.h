#pragma once
// Where the user's folder is not a disk's (the browser: IndexedDB behind it),
// what makes a write to it last; nothing where writing a file is enough.
// Where the browser keeps nothing for the page (a private window), the folder
// stays in memory and the page says so.
#include <functional>

namespace engine {

// Writes the user's folder through to where it lasts; empty on the desktop.
std::function<void()> UserFolderSync();

}  // namespace engine
