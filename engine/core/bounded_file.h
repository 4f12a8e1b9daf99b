#pragma once
// Reads a whole file that comes from outside the game (a scene, a script,
// the player's settings), refusing what is not a regular file (a folder, a
// device such as /dev/zero, a pipe) and what is larger than `maxBytes`, so
// no such input can make the game read until memory runs out.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// The bytes, or nullopt with `error` saying what is wrong (without the path).
std::optional<std::string> ReadBoundedFile(const std::string& path, size_t maxBytes,
                                           std::string& error);

}  // namespace engine
