#pragma once
// Copies of a save kept beside it, byte for byte, before the game changes
// what the player cannot get back: `<save>.corrupt-<UTC stamp>` (and its
// `-wal`), never over an earlier one. Each copy is on disk before it returns,
// so a crash straight after still finds it whole.
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The copy's path, or nullopt with `error` set.
std::optional<std::string> CopyAside(const std::string& save, std::string& error);

// Every set-aside copy of `save`, newest first.
std::vector<std::string> SetAsideCopies(const std::string& save);

// Makes a file's contents and its name in its folder durable.
bool SyncFile(const std::string& file);
bool SyncFolderOf(const std::string& file);

}  // namespace engine
