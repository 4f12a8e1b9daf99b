/*
 * Turns the node about y by an angle scaled with frame time, so a 0.02 s frame adds 0.02 degrees.
 */
#include "game/race/rotate_camera.h"

#include "engine/app/engine.h"

namespace game {

void RotateCamera::Update() {
    node().Rotate({0, 1, 0}, kDegreesPerSecond * engine().clock.frameDeltaTime);
}

}  // namespace game
