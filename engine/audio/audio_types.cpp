/*
 * Binds AudioSource to the type name, field keys and operation names by which data refers to it,
 * so renaming a string here breaks files that use it.
 */
#include "engine/app/engine_types.h"
#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& r) {
    r.Register<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("music", &AudioSource::music)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop);
}

}  // namespace engine
