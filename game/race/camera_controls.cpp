/*
 * Start records the offset once, and every fixed step then damps the camera towards the player's
 * position plus that offset.
 */
#include "game/race/camera_controls.h"

#include "engine/app/engine.h"
#include "game/common/smooth_damp.h"
#include "game/runner/player_script.h"

namespace game {

void CameraControls::Start() {
    // A camera at (0, 5, -8) and a runner at (0, 0, 2) give (0, 5, -10).
    offset = node().position() - player->node().position();
}

void CameraControls::FixedUpdate() {
    playerPosition = player->node().position();
    node().SetPosition(SmoothDamp(node().position(), playerPosition + offset, velocity,
                                  cameraSmoothing, engine().clock.fixedDeltaTime));
}

}  // namespace game
