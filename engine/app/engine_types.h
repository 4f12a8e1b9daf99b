#pragma once
// Registration of the engine's own component types (with their scene-set
// fields), one function per module. The Engine calls them all when it is made.
namespace engine {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& r);
void RegisterAnimTypes(TypeRegistry& r);
void RegisterFxTypes(TypeRegistry& r);
void RegisterUiTypes(TypeRegistry& r);
void RegisterAudioTypes(TypeRegistry& r);

inline void RegisterEngineTypes(TypeRegistry& r) {
    RegisterPhysicsTypes(r);
    RegisterAnimTypes(r);
    RegisterFxTypes(r);
    RegisterUiTypes(r);
    RegisterAudioTypes(r);
}

}  // namespace engine
