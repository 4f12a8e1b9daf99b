#pragma once
// Where an installed game finds its data: next to its own binary, so the same
// package works under /usr, /usr/local or an unpacked folder.
#include <string>

namespace engine {

// The folder that holds the running executable (ends with a slash); empty
// when the platform cannot tell.
std::string ExecutableFolder();

// The installed asset folder, `<prefix>/share/vaultline` for a binary in
// `<prefix>/bin`, when it exists (it holds build.json); empty otherwise.
std::string InstalledAssetFolder();

// The folder of the interface's font, Open Sans: the asset folder's own copy
// (the source tree, an unpacked folder, the browser's files), else the
// system's (a Debian package depends on fonts-open-sans instead of copying it).
std::string FontFolder(const std::string& assetRoot);

}  // namespace engine
