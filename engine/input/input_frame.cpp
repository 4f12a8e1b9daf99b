/*
 * Copies the input to and from a plain record. The covered state is not stored itself: its effect
 * is already in the zeroed axis, stick and held keys.
 */
#include "engine/input/input_frame.h"

#include "engine/app/engine.h"

namespace engine {

InputFrame CaptureFrame(const Input& input, const Screen& screen, float dt) {
    InputFrame f;
    f.dt = dt;
    f.horizontal = input.GetAxis("Horizontal");
    f.stickScripted = input.stickScripted;
    // The joystick reads the scripted stick as 0 while something covers the game.
    f.scriptedStick = input.stickScripted && !input.covered() ? input.scriptedStick : 0;
    f.keysDown = input.keysDownMask();
    f.keysHeld = input.keysHeldMask();
    f.pointers = input.pointers;
    f.screenWidth = screen.width;
    f.screenHeight = screen.height;
    return f;
}

void ApplyFrame(const InputFrame& f, Input& input, Screen& screen) {
    // Goes in as a scripted axis, so GetAxis returns the recorded value whatever the devices
    // report. The frame's dt and stick are not applied here.
    input.SetAxis("Horizontal", f.horizontal);
    input.stickScripted = f.stickScripted;
    input.scriptedStick = f.scriptedStick;
    input.SetKeys(f.keysDown, f.keysHeld);
    input.pointers = f.pointers;
    screen = {f.screenWidth, f.screenHeight};
}

}  // namespace engine
