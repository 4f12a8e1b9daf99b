#pragma once
// SDL events to the engine's input: keys and game controllers to the
// "Horizontal" axis and keys (the d-pad and the left stick step the
// interface's focus as the arrow keys do, A presses as Enter does), the mouse (finger 0) and touch
// fingers to pointers in screen pixels with the origin at the bottom left. It also reports the
// window closing and the app leaving or regaining the foreground.
#include <SDL.h>

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/input.h"

namespace engine {

struct PumpResult {
    bool quit = false;
    bool wentAway = false;  // focus lost or sent to the background this frame
    bool cameBack = false;  // focus regained or back in the foreground
    bool toggleFullscreen = false;
};

class InputPump {
  public:
    explicit InputPump(SDL_Window* window);
    ~InputPump();
    InputPump(const InputPump&) = delete;
    InputPump& operator=(const InputPump&) = delete;

    // Handles the events of one frame.
    PumpResult Poll(Input& input);
    // Exposed for tests: one event as Poll would handle it.
    void Handle(const SDL_Event& e, Input& input, PumpResult& result);
    int controllerCount() const { return static_cast<int>(controllers_.size()); }
    // A touch the system took back (the browser's touchcancel) before its
    // finger-up comes: that finger-up lets go pressing nothing. (SDL reports
    // a taken-back touch as a plain finger-up; in the browser the pump hears
    // of it from the page itself.)
    void CancelTouch(SDL_FingerID finger);
    static constexpr float kStickDeadZone = 0.2f;
    // The left stick steps the focus once past kStickStep, and again only
    // after it came back within kStickRest.
    static constexpr float kStickStep = 0.5f, kStickRest = 0.3f;

    // A pad's pointer for the on-screen controls: the right stick moves it,
    // A presses it like a finger. It shows once the stick has moved it.
    void MovePadCursor(float seconds, Input& input);
    bool padCursorShown() const { return cursorShown_; }
    glm::vec2 padCursor() const { return cursor_; }
    static constexpr float kCursorSpeed = 1.2f;  // screen heights per second at full tilt

  private:
    void UpdateAxis(Input& input);
    void PadPress(Input& input, bool down);
    void PadRelease(Input& input, Key key);
    void LeftStickMoves(Input& input, bool across, float value);
    void PadGone(Input& input);
    static bool IsMove(Key key);
    glm::vec2 ScreenSize() const;
    int PointerSlot(Input& input, SDL_FingerID finger, bool allocate);
    SDL_Window* window_;
    std::vector<SDL_GameController*> controllers_;
    // Which SDL finger holds each pointer slot (slot 0 is the mouse's when it is down).
    std::array<SDL_FingerID, 5> fingers_{};
    std::array<bool, 5> touchOwned_{};
    // Touches taken back whose finger-up has not come yet (-1: none).
    std::array<SDL_FingerID, 5> cancelled_{};
    // The pad's pointer holds a slot like a finger, under this made-up id.
    static constexpr SDL_FingerID kPadFinger = -2;
    glm::vec2 rightStick_{0}, cursor_{0};
    glm::ivec2 leftTilt_{0};  // -1, 0 or 1 on each axis: the step it last made
    std::array<bool, static_cast<size_t>(Key::Count)> padHeld_{};  // keys a pad holds down
    bool cursorShown_ = false;
    Uint64 lastPoll_ = 0;
};

}  // namespace engine
