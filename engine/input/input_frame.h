#pragma once
// One frame of input as the game sees it, with the frame's time step: what a
// recorded run keeps per frame, so that a replay gives the simulation the
// very same frames whatever machine or frame rate the run was played at.
#include <array>
#include <cstdint>

#include "engine/input/input.h"

namespace engine {

struct Screen;

struct InputFrame {
    float dt = 0;                // the frame time handed to Engine::Tick
    float horizontal = 0;        // the "Horizontal" axis as the game reads it
    float stick = 0;             // the on-screen stick the player steers with (set by the game)
    float scriptedStick = 0;     // Input::scriptedStick, while stickScripted
    bool stickScripted = false;  // Input::stickScripted
    uint32_t keysDown = 0, keysHeld = 0;
    std::array<Pointer, Input::kMaxPointers> pointers{};
    int screenWidth = 0, screenHeight = 0;  // taps land by the layout of this screen

    bool operator==(const InputFrame&) const = default;
};

// The frame's input once the ad layer has taken what it covers; `stick` is
// left for the caller.
InputFrame CaptureFrame(const Input& input, const Screen& screen, float dt);
// Gives the input and the screen back, as CaptureFrame read them.
void ApplyFrame(const InputFrame& frame, Input& input, Screen& screen);

}  // namespace engine
