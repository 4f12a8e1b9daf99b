/*
 * Registers the race scene's component types with the type registry, with the fields, operations
 * and scene requirements each one has. Only GameManager has operations, which are the race's
 * transitions.
 */
#include "engine/core/type_registry.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/fx/particle_system.h"
#include "game/game_types.h"
#include "game/race/camera_controls.h"
#include "game/race/game_manager.h"
#include "game/race/light_settings.h"
#include "game/race/medal_times.h"
#include "game/race/rotate_camera.h"
#include "game/rivals/enemy.h"
#include "game/runner/player_script.h"

namespace game {

void RegisterRaceTypes(engine::TypeRegistry& r) {
    using G = GameManager;
    // The player field carries no requirement because Start and EndGame look the PlayerScript up
    // by type and use it at once; the scene must hold one instead. The order of availableModels
    // matters, as the character number indexes it. The race's clock and pause times are not
    // registered, so they are reached from C++ only.
    r.Register<G>("GameManager")
        .field("player", &G::player)
        .field("mainCamera", &G::mainCamera, engine::kRequired)
        .field("allPlayersTransform", &G::allPlayersTransform, engine::kRequired)
        .field("enemies", &G::enemies)
        .field("main", &G::main)
        .field("gameEnded", &G::gameEnded)
        .field("gameStarted", &G::gameStarted)
        .field("availableModels", &G::availableModels, engine::kRequired)
        .field("spawnedModel", &G::spawnedModel)
        .field("enemiesAnimatorSpeed", &G::enemiesAnimatorSpeed)
        .field("playerAnimatorSpeed", &G::playerAnimatorSpeed)
        .field("gamePaused", &G::gamePaused)
        .field("lightAmount", &G::lightAmount)
        .op("StartGame", &G::StartGame)
        .op("PauseGame", &G::PauseGame)
        .op("ResumeGame", &G::ResumeGame)
        .op("EndGame", &G::EndGame)
        .needsInScene<PlayerScript>();

    using C = CameraControls;
    // GameManager lowers cameraSmoothing by one percent per frame after the end, from 0.2 to 0.198
    // on the first, so the registered value holds only until then.
    r.Register<C>("CameraControls")
        .field("offset", &C::offset)
        .field("playerPosition", &C::playerPosition)
        .field("player", &C::player, engine::kRequired)
        .field("velocity", &C::velocity)
        .field("cameraSmoothing", &C::cameraSmoothing);

    r.Register<LightSettings>("LightSettings")
        .needsOnNode<engine::Light>()
        .needsInScene<GameManager>();
    // No mark is required: one left at 0 cannot be earned, and a level with all three at 0 gives
    // no medals.
    r.Register<MedalTimes>("MedalTimes")
        .field("gold", &MedalTimes::gold)
        .field("silver", &MedalTimes::silver)
        .field("bronze", &MedalTimes::bronze);
    r.Register<RotateCamera>("RotateCamera");
    // Registered although it has no behaviour, because race cameras carry it.
    r.Register<RotateToPlayerDirection>("RotateToPlayerDirection");
}

}  // namespace game
