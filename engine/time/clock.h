#pragma once
// Game time. `time` advances once per frame by the frame time; physics steps
// of fixed length catch up with it. Inside a physics step deltaTime() is the
// step length, as the code running there expects.
namespace engine {

struct Clock {
    double time = 0;           // game seconds at the current frame
    double fixedTime = 0;      // game seconds at the last physics step
    float frameDeltaTime = 0;  // length of the current frame
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.1f;  // a longer frame (a stall) is cut to this
    int maxStepsPerFrame = 8;       // bounds the catch-up after a stall
    long long frameCount = 0;
    long long stepCount = 0;
    bool inFixedStep = false;

    float deltaTime() const { return inFixedStep ? fixedDeltaTime : frameDeltaTime; }
};

}  // namespace engine
