/*
 * Turns SDL's queued events and the present state of keyboard and pads into the engine's Input,
 * once per frame. Poll frees finished pointers, passes each queued event to Handle, reads the
 * sticks in UpdateAxis and last moves the pad's pointer by the tilt UpdateAxis left in
 * rightStick_. Mouse, fingers and the pad's pointer share the slots of input.pointers, with
 * fingers_ and touchOwned_ recording which finger id holds a slot. Keys pressed by a pad are noted
 * in padHeld_ so that they can come up when it is unplugged. In the browser, touches taken back
 * are marked through a callback and wait in cancelled_ for their finger-up.
 */
#include "engine/platform/input_pump.h"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "engine/input/input.h"

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
// The page's canvas, as SDL's browser backend names it.
constexpr const char* kCanvas = "#canvas";

EM_BOOL TouchCancelled(int, const EmscriptenTouchEvent* e, void* pump) {
    // The list can also hold fingers that are still down; isChanged picks out those this event is
    // about.
    for (int i = 0; i < e->numTouches; ++i)
        if (e->touches[i].isChanged)
            static_cast<InputPump*>(pump)->CancelTouch(e->touches[i].identifier);
    // EM_FALSE reports the event as not consumed, so the browser's default handling goes on.
    return EM_FALSE;
}
#endif

// Scancodes name a key's place on the keyboard, not its letter, so A and D stay side by side on
// other layouts. For a key the engine does not use, the result is false and `key` is left unset,
// so callers must check before reading it.
bool MapKey(SDL_Scancode code, Key& key) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        // Android's back button arrives as this scancode, so it acts as Escape does.
        case SDL_SCANCODE_AC_BACK:
            key = Key::Escape;
            return true;
        case SDL_SCANCODE_LEFT:
            key = Key::Left;
            return true;
        case SDL_SCANCODE_RIGHT:
            key = Key::Right;
            return true;
        case SDL_SCANCODE_UP:
            key = Key::Up;
            return true;
        case SDL_SCANCODE_DOWN:
            key = Key::Down;
            return true;
        case SDL_SCANCODE_A:
            key = Key::A;
            return true;
        case SDL_SCANCODE_D:
            key = Key::D;
            return true;
        case SDL_SCANCODE_SPACE:
            key = Key::Space;
            return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            key = Key::Enter;
            return true;
        case SDL_SCANCODE_F11:
            key = Key::F11;
            return true;
        default:
            return false;
    }
}

// Keeps MapKey's contract: `key` is written just when the result is true. A gives Enter here, but
// Handle first checks whether the pad's pointer takes the press instead.
bool MapButton(Uint8 button, Key& key) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_B:
            key = Key::Escape;
            return true;
        case SDL_CONTROLLER_BUTTON_A:
            key = Key::Enter;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            key = Key::Left;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            key = Key::Right;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            key = Key::Up;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            key = Key::Down;
            return true;
        default:
            return false;
    }
}

}  // namespace

InputPump::InputPump(SDL_Window* window) : window_(window) {
    // Touches arrive as fingers; the mouse events SDL makes up from them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_GameControllerEventState(SDL_ENABLE);
    // -1 stands for "no finger" in both arrays. Their default of 0 could be a real finger id, and
    // CancelTouch would find no free entry among zeros.
    fingers_.fill(-1);
    cancelled_.fill(-1);
#ifdef __EMSCRIPTEN__
    // Beside SDL's own listener, which has already queued the finger-up.
    emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, TouchCancelled);
#endif
}

InputPump::~InputPump() {
#ifdef __EMSCRIPTEN__
    // The page must not call back with a pointer to a pump that is gone.
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, nullptr);
#endif
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

// Marks a finger once, however often it is reported. With all five entries taken the mark is
// dropped, and that finger's later finger-up counts as an ordinary release.
void InputPump::CancelTouch(SDL_FingerID finger) {
    if (std::find(cancelled_.begin(), cancelled_.end(), finger) != cancelled_.end()) return;
    auto free = std::find(cancelled_.begin(), cancelled_.end(), SDL_FingerID{-1});
    if (free != cancelled_.end()) *free = finger;
}

// The order matters: slots are freed before new presses look for one, and the sticks are read
// after the events, so a pad opened in this frame already counts.
PumpResult InputPump::Poll(Input& input) {
    // Pointers that went up last frame are free again.
    for (size_t i = 0; i < input.pointers.size(); ++i) {
        Pointer& p = input.pointers[i];
        // A pointer keeps its slot while `released` is still set, so the release can be seen
        // before another finger takes the slot over.
        if (!p.down && !p.released && p.id >= 0) {
            p.id = -1;
            fingers_[i] = -1;
            touchOwned_[i] = false;
        }
    }
    PumpResult result;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, input, result);
    UpdateAxis(input);
    Uint64 now = SDL_GetPerformanceCounter();
    // At the first call there is no earlier reading, and the whole counter value would pass for
    // elapsed time.
    if (lastPoll_)
        MovePadCursor(
            static_cast<float>(now - lastPoll_) / static_cast<float>(SDL_GetPerformanceFrequency()),
            input);
    lastPoll_ = now;
    return result;
}

// Finds the slot a finger holds or, when `allocate` is set, claims the first one whose pointer has
// no id; -1 means none. The caller must then set the pointer's id, since a negative id still reads
// as free. Example: while the mouse holds slot 0 with id 0, a new finger 7 gets slot 1.
// input.pointers must not have more entries than fingers_.
int InputPump::PointerSlot(Input& input, SDL_FingerID finger, bool allocate) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (touchOwned_[i] && fingers_[i] == finger) return static_cast<int>(i);
    if (!allocate) return -1;
    for (size_t i = 0; i < input.pointers.size(); ++i)
        if (input.pointers[i].id < 0) {
            touchOwned_[i] = true;
            fingers_[i] = finger;
            return static_cast<int>(i);
        }
    return -1;
}

void InputPump::Handle(const SDL_Event& e, Input& input, PumpResult& result) {
    // Without a window the sizes stay 1 by 1, so the conversions below still have something to
    // work with.
    int windowW = 1, windowH = 1, pixelsW = 1, pixelsH = 1;
    if (window_) {
        SDL_GetWindowSize(window_, &windowW, &windowH);
        SDL_GL_GetDrawableSize(window_, &pixelsW, &pixelsH);
    }
    // Window points to drawable pixels (they differ on high-DPI screens), y up.
    auto fromWindow = [&](float x, float y) {
        // Example: in an 800x600 window with 1600x1200 pixels, the point (100, 50) becomes x = 100
        // * 2 = 200 and y = 1200 - 50 * 2 = 1100.
        float sx = static_cast<float>(pixelsW) / static_cast<float>(std::max(windowW, 1));
        float sy = static_cast<float>(pixelsH) / static_cast<float>(std::max(windowH, 1));
        return glm::vec2(x * sx, static_cast<float>(pixelsH) - y * sy);
    };
    auto press = [&](Pointer& p, int id, glm::vec2 at) {
        if (!p.down) p.hidden = false;  // a new press
        p.id = id;
        p.position = at;
        p.down = true;
        p.pressed = true;
    };
    auto release = [&](Pointer& p, glm::vec2 at) {
        p.position = at;
        p.down = false;
        p.released = true;
    };
    // Holds a value only after MapKey or MapButton has returned true.
    Key key;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            result.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            result.wentAway = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            result.cameBack = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                result.wentAway = true;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                result.cameBack = true;
            break;
        case SDL_KEYDOWN:
            if (MapKey(e.key.keysym.scancode, key)) {
                // The system's auto-repeat is ignored, so a held key counts as one press and F11
                // switches the screen once.
                if (!e.key.repeat) input.PressKey(key);
                if (key == Key::F11 && !e.key.repeat) result.toggleFullscreen = true;
            }
            break;
        case SDL_KEYUP:
            if (MapKey(e.key.keysym.scancode, key)) input.ReleaseKey(key);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is an index into SDL's device list; for a removed one,
            // below, it is the instance id. The two cannot be compared with each other.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                controllers_.push_back(c);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = controllers_.begin(); it != controllers_.end(); ++it)
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    // Erasing makes the iterator invalid, so the loop must end here.
                    controllers_.erase(it);
                    PadGone(input);
                    break;
                }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            // While the pad's pointer shows, A presses there; otherwise it
            // presses the focused control, as Enter does.
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A && cursorShown_) {
                PadPress(input, true);
            } else if (MapButton(e.cbutton.button, key)) {
                input.PressKey(key);
                // Remembered so that PadGone can release the key if the pad is unplugged before
                // its button comes up.
                padHeld_[static_cast<size_t>(key)] = true;
                if (IsMove(key)) cursorShown_ = false;  // the focus moves: the pointer goes
            }
            break;
        case SDL_CONTROLLERBUTTONUP:
            if (MapButton(e.cbutton.button, key)) PadRelease(input, key);
            // The pointer may have appeared or gone since A went down, so both the key and the
            // pointer let go; PadPress does nothing when no press of its own is under way.
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) PadPress(input, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Slot 0 serves the mouse unless a touch has claimed it; mouse events made from
            // touches are skipped, since the fingers report themselves.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                !touchOwned_[0])
                press(input.pointers[0], 0,
                      fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // The position follows the mouse during a press; moving without the button changes
            // nothing.
            if (e.motion.which != SDL_TOUCH_MOUSEID && !touchOwned_[0] && input.pointers[0].down)
                input.pointers[0].position =
                    fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                !touchOwned_[0] && input.pointers[0].down)
                release(input.pointers[0],
                        fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger-down may claim a slot. A motion or finger-up from a finger that never
            // got one ends at the slot check below.
            int slot = PointerSlot(input, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            // A touch taken back is forgotten at its finger-up (or at a new touch of its id).
            auto cancelled = std::find(cancelled_.begin(), cancelled_.end(), e.tfinger.fingerId);
            const bool takenBack = cancelled != cancelled_.end() && e.type == SDL_FINGERUP;
            // A motion keeps the mark, as the finger-up is still to come. It is cleared before the
            // slot check, so a finger without a slot leaves no stale mark behind for a later touch
            // with the same id.
            if (cancelled != cancelled_.end() && e.type != SDL_FINGERMOTION) *cancelled = -1;
            if (slot < 0) break;
            // Finger positions come normalised to the window.
            glm::vec2 at(e.tfinger.x * static_cast<float>(pixelsW),
                         (1 - e.tfinger.y) * static_cast<float>(pixelsH));
            Pointer& p = input.pointers[static_cast<size_t>(slot)];
            if (e.type == SDL_FINGERDOWN) {
                press(p, slot, at);
            } else if (e.type == SDL_FINGERMOTION) {
                p.position = at;
            } else {
                // Taken back: whatever the finger held lets go, unclicked.
                if (takenBack) input.HidePointer(static_cast<size_t>(slot));
                release(p, at);
            }
            break;
        }
        default:
            break;
    }
}

bool InputPump::IsMove(Key key) {
    return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
}

// Key and padHeld_ entry change together, so PadGone does not release the key a second time.
void InputPump::PadRelease(Input& input, Key key) {
    padHeld_[static_cast<size_t>(key)] = false;
    input.ReleaseKey(key);
}

// Example across: 0.6 presses Right; falling to 0.4 changes nothing, as that is still beyond
// kStickRest; 0.25 releases Right; the next 0.6 steps again. A stick wavering around kStickStep
// therefore makes one step, not many.
void InputPump::LeftStickMoves(Input& input, bool across, float value) {
    // Each tilt past the threshold is one step of the focus; the stick must
    // come back towards the middle before it steps again. Stick down is
    // positive in SDL.
    int& tilt = across ? leftTilt_.x : leftTilt_.y;
    const Key negative = across ? Key::Left : Key::Up;
    const Key positive = across ? Key::Right : Key::Down;
    const int now = value > kStickStep ? 1 : value < -kStickStep ? -1 : 0;
    if (now == tilt) return;
    if (now == 0 && std::abs(value) > kStickRest) return;  // not back yet
    // A stick thrown from one side to the other between two polls never reads as the middle, so
    // the old key is released here before the opposite one is pressed.
    if (tilt != 0) PadRelease(input, tilt > 0 ? positive : negative);
    tilt = now;
    if (now == 0) return;
    const Key key = now > 0 ? positive : negative;
    input.PressKey(key);
    padHeld_[static_cast<size_t>(key)] = true;
    cursorShown_ = false;
}

void InputPump::PadGone(Input& input) {
    // What the pad held lets go, pressing nothing: its keys come up, its
    // pointer is cancelled. The focus stays where it was.
    for (size_t k = 0; k < padHeld_.size(); ++k)
        if (padHeld_[k]) PadRelease(input, static_cast<Key>(k));
    // The key of this step came up in the loop above; a tilt left standing would make
    // LeftStickMoves release it again.
    leftTilt_ = {0, 0};
    rightStick_ = {0, 0};
    const int slot = PointerSlot(input, kPadFinger, false);
    if (slot >= 0) {
        Pointer& p = input.pointers[static_cast<size_t>(slot)];
        input.HidePointer(static_cast<size_t>(slot));
        // A pointer that is already up and waiting to be freed must not report a second release.
        if (p.down) {
            p.down = false;
            p.released = true;
        }
    }
    cursorShown_ = false;
}

// Measured in drawable pixels, the unit of the pointer positions, so cursor_ can be copied
// straight into a pointer.
glm::vec2 InputPump::ScreenSize() const {
    int w = 1, h = 1;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Inside the dead zone the pointer stays where it is, still shown. Once hidden, it starts again
// from the middle of the screen.
void InputPump::MovePadCursor(float seconds, Input& input) {
    glm::vec2 tilt = rightStick_;
    if (glm::length(tilt) < kStickDeadZone) return;
    glm::vec2 screen = ScreenSize();
    if (!cursorShown_) {
        cursorShown_ = true;
        cursor_ = screen * 0.5f;
    }
    // Stick down is positive in SDL; the screen's y goes up.
    cursor_ += glm::vec2(tilt.x, -tilt.y) * (kCursorSpeed * screen.y * seconds);
    cursor_ = glm::clamp(cursor_, glm::vec2(0), screen);
    // While A is held the pressed pointer follows, which makes a drag.
    int slot = PointerSlot(input, kPadFinger, false);
    if (slot >= 0) input.pointers[static_cast<size_t>(slot)].position = cursor_;
}

void InputPump::PadPress(Input& input, bool down) {
    // A press that began at the pointer ends there, even if the pointer has gone since.
    if (!cursorShown_ && down) return;
    // A press may claim a slot, a release just looks for its own. With every slot taken the press
    // is dropped.
    int slot = PointerSlot(input, kPadFinger, down);
    if (slot < 0) return;
    Pointer& p = input.pointers[static_cast<size_t>(slot)];
    if (cursorShown_) p.position = cursor_;
    // The checks on p.down keep a second pad's A from pressing again what is already held.
    if (down && !p.down) {
        p.hidden = false;
        p.id = slot;
        p.down = true;
        p.pressed = true;
    } else if (!down && p.down) {
        p.down = false;
        p.released = true;
    }
}

void InputPump::UpdateAxis(Input& input) {
    // SDL owns this array and refreshes it as events are pumped, so it is read after Poll's event
    // loop. Opposite keys held together cancel out to 0.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    float keyAxis = 0;
    if (keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D]) keyAxis += 1;
    if (keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A]) keyAxis -= 1;
    // The sticks are read as they stand, not from their motion events: SDL
    // takes a stick's first reading as its resting place and sends no motion
    // for it, and a browser's pad is first read when it has already moved (the
    // first push of each stick would be lost).
    float padAxis = 0;
    glm::vec2 left{0}, right{0};
    auto stick = [](SDL_GameController* c, SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
        // The axis runs from -32768 to 32767, so full tilt one way comes out slightly past -1; the
        // clamp below takes care of that for padAxis.
        return glm::vec2(SDL_GameControllerGetAxis(c, x), SDL_GameControllerGetAxis(c, y)) /
               32767.0f;
    };
    for (SDL_GameController* c : controllers_) {
        const glm::vec2 l = stick(c, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
        const glm::vec2 r = stick(c, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
        // With several pads the stick pushed furthest wins, and both its directions come from the
        // same pad.
        if (glm::length(l) > glm::length(left)) left = l;
        if (glm::length(r) > glm::length(right)) right = r;
        // Outside the dead zone the stick's travel maps onto the whole range.
        float v = std::abs(l.x) < kStickDeadZone
                      ? 0
                      : std::copysign((std::abs(l.x) - kStickDeadZone) / (1 - kStickDeadZone), l.x);
        // The d-pad overrides the stick of its pad. For the stick alone, a tilt of 0.6 gives (0.6
        // - 0.2) / 0.8 = 0.5.
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) v = 1;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) v = -1;
        if (std::abs(v) > std::abs(padAxis)) padAxis = std::clamp(v, -1.0f, 1.0f);
    }
    input.SetDeviceAxis(keyAxis, padAxis);
    // The unscaled tilt goes in, since kStickStep and kStickRest are measured on it. With no pad
    // connected it is 0, which releases a step still held.
    LeftStickMoves(input, true, left.x);
    LeftStickMoves(input, false, left.y);
    rightStick_ = right;
}

}  // namespace engine
