#pragma once
// A store that tells someone after every write: the browser copies the saved
// progress's file to IndexedDB then, so a closed tab loses nothing.
#include <functional>
#include <memory>

#include "engine/store/store.h"

namespace engine {

// `inner` as it is, with `written` called after each of its sets.
std::unique_ptr<Store> WriteThrough(std::unique_ptr<Store> inner, std::function<void()> written);

}  // namespace engine
