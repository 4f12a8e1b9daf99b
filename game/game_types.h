/*
 * Gathers the game's component registrations behind one call: RegisterGameTypes hands the same
 * registry to each subsystem's function in turn, so a caller needs no list of subsystems.
 */
#pragma once
// Registration of the game's component types, one function per subsystem.
namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterRaceTypes(engine::TypeRegistry& r);
void RegisterRunnerTypes(engine::TypeRegistry& r);
void RegisterRivalTypes(engine::TypeRegistry& r);
void RegisterCourseTypes(engine::TypeRegistry& r);
void RegisterHudTypes(engine::TypeRegistry& r);
void RegisterSoundTypes(engine::TypeRegistry& r);
void RegisterServiceTypes(engine::TypeRegistry& r);
void RegisterMenuTypes(engine::TypeRegistry& r);
void RegisterSettingsTypes(engine::TypeRegistry& r);
void RegisterRunTypes(engine::TypeRegistry& r);

// A new subsystem needs its call here as well as its declaration above; with the declaration
// alone, this entry leaves its types unregistered.
inline void RegisterGameTypes(engine::TypeRegistry& r) {
    RegisterRaceTypes(r);
    RegisterRunnerTypes(r);
    RegisterRivalTypes(r);
    RegisterCourseTypes(r);
    RegisterHudTypes(r);
    RegisterSoundTypes(r);
    RegisterServiceTypes(r);
    RegisterMenuTypes(r);
    RegisterSettingsTypes(r);
    RegisterRunTypes(r);
}

}  // namespace game
