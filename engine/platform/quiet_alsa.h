#pragma once
// ALSA, the sound library SDL opens on Linux, prints a screenful of its own
// errors to stderr when the machine has no sound card, on every start. This
// hands it a handler that drops them, before SDL opens it (the library is the
// same one SDL then loads); the mixer still says in one line of its own that
// there is no sound. Where ALSA is not installed, nothing happens.
namespace engine {

void QuietAlsaErrors();

}  // namespace engine
