/*
 * Drives an InputPump with hand-made SDL events and a virtual game controller, and checks the
 * Input state it writes. Built events go straight into Handle, while plugging, unplugging and
 * stick tilts go through SDL and reach the pump by Poll. BeginFrame stands for the start of the
 * next frame: it ends the one-frame pressed and key-down states, so a later check sees only what
 * happened since. A lifted pointer keeps its slot until the next frame has begun and been polled.
 */
#include "engine/platform/input_pump.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace engine {
namespace {

// A 640x480 window on SDL's dummy video driver: no display needed.
class PlatformInputPump : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL picks its video driver when the subsystem starts, so the hint has to come first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, 640, 480, 0);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        pump_ = std::make_unique<InputPump>(window_);
    }
    // Undoes the setup in reverse. The pad goes first because pulling it out polls the pump, and
    // the pump goes before the subsystems and the window it was given. The controller subsystem
    // runs only in tests that plugged in a pad.
    void TearDown() override {
        if (pad_) PullOutPad();
        pump_.reset();
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    // Starts from an empty result each time, so the flags returned belong to this one event.
    PumpResult Send(const SDL_Event& e) {
        PumpResult r;
        pump_->Handle(e, input_, r);
        return r;
    }
    // Motion and button events keep their fields in different members of SDL's event union, so the
    // type decides which to fill. Coordinates are window pixels counted from the top left.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Send(e);
    }
    // SDL gives touch positions as fractions of the window from its top left, not in pixels: (0.5,
    // 0.25) is 320 across and 120 down here.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    // A pad plugged in as SDL reports one (its sticks are read as they stand;
    // the dummy window never has the focus SDL wants before it reads a pad).
    void PlugInPad() {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // Replaces the pump from SetUp with one built while the controller subsystem is running.
        pump_ = std::make_unique<InputPump>(window_);
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                            SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device_, 0) << SDL_GetError();
        pad_ = SDL_JoystickOpen(device_);
        ASSERT_NE(pad_, nullptr) << SDL_GetError();
        pump_->Poll(input_);
        ASSERT_EQ(pump_->controllerCount(), 1);
    }
    void PullOutPad() {
        SDL_JoystickClose(pad_);
        SDL_JoystickDetachVirtual(device_);
        // Tells TearDown that the pad is already gone, so it is not closed and detached twice.
        pad_ = nullptr;
        pump_->Poll(input_);
    }
    // Tilts a stick's axis and lets the pump read it.
    void Tilt(SDL_GameControllerAxis axis, float value) {
        // Maps -1..1 onto SDL's signed 16-bit axis range; 0.8 becomes 26213, and -1 becomes
        // -32767, which still fits.
        SDL_JoystickSetVirtualAxis(pad_, axis, static_cast<Sint16>(value * 32767));
        pump_->Poll(input_);
    }
    SDL_Window* window_ = nullptr;
    std::unique_ptr<InputPump> pump_;
    int device_ = -1;
    SDL_Joystick* pad_ = nullptr;
    Input input_;
};

TEST_F(PlatformInputPump, TheMouseIsFingerZeroInPixelsFromTheBottomLeft) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    const Pointer& p = input_.pointers[0];
    EXPECT_EQ(p.id, 0);
    EXPECT_TRUE(p.down && p.pressed);
    // SDL counts y down from the top and pointers count up from the bottom: 480 - 50 = 430.
    EXPECT_EQ(p.position, glm::vec2(100, 430));
    input_.BeginFrame();
    Mouse(SDL_MOUSEMOTION, 120, 60);
    EXPECT_EQ(p.position, glm::vec2(120, 420));
    EXPECT_FALSE(p.pressed);
    Mouse(SDL_MOUSEBUTTONUP, 130, 70);
    EXPECT_TRUE(p.released);
    EXPECT_FALSE(p.down);
    EXPECT_EQ(p.id, 0) << "the finger is still there in the frame it lifts";
    input_.BeginFrame();
    pump_->Poll(input_);
    EXPECT_EQ(p.id, -1);
}

TEST_F(PlatformInputPump, FingersTakeFreeSlotsAndMadeUpMouseEventsAreIgnored) {
    // SDL marks mouse events it makes out of touches with this id. Taking them would count one
    // finger twice and use up slot 0 before the finger arrives.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(input_.pointers[0].id, -1);
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 78, 0.25f, 0.5f);
    EXPECT_EQ(input_.pointers[0].id, 0);
    // SDL's finger ids 77 and 78 become slots 0 and 1 in order of arrival. Position: 0.5 * 640 =
    // 320 and (1 - 0.25) * 480 = 360.
    EXPECT_EQ(input_.pointers[0].position, glm::vec2(320, 360));
    EXPECT_EQ(input_.pointers[1].id, 1);
    Finger(SDL_FINGERMOTION, 78, 0.75f, 0.5f);
    EXPECT_EQ(input_.pointers[1].position, glm::vec2(480, 240));
    // The mouse cannot take a slot a finger holds.
    Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    EXPECT_EQ(input_.pointers[0].position, glm::vec2(320, 360));
    Finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    EXPECT_TRUE(input_.pointers[0].released);
    EXPECT_TRUE(input_.pointers[1].down);
    input_.BeginFrame();
    pump_->Poll(input_);
    EXPECT_EQ(input_.pointers[0].id, -1);
    // The finger still down keeps its slot; it does not move into the one just freed.
    EXPECT_EQ(input_.pointers[1].id, 1);
}

TEST_F(PlatformInputPump, ATouchTakenBackLetsGoUnclickedAndTheNextTouchIsAPlainOne) {
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    // Takes SDL's finger id, not the slot: finger 3 sits in slot 0.
    pump_->CancelTouch(3);
    Finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    const Pointer& p = input_.pointers[0];
    EXPECT_TRUE(p.released && p.hidden) << "a hidden finger's release presses nothing";
    input_.BeginFrame();
    pump_->Poll(input_);
    // The same SDL id comes back to the same slot, so a hidden mark left over from the cancelled
    // touch would show here.
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    EXPECT_TRUE(p.released && !p.hidden);
}

TEST_F(PlatformInputPump, EscapeTheBackButtonAndThePadsStartAreTheEscapeKey) {
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        Send(e);
        EXPECT_TRUE(input_.GetKeyDown(Key::Escape)) << code;
        input_.BeginFrame();
        // A held key repeating does not go down again.
        e.key.repeat = 1;
        Send(e);
        EXPECT_FALSE(input_.GetKeyDown(Key::Escape)) << code;
        e.type = SDL_KEYUP;
        Send(e);
        EXPECT_FALSE(input_.GetKey(Key::Escape));
    }
    // No pad is plugged in for this: the button event alone is enough for Handle.
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    Send(pad);
    EXPECT_TRUE(input_.GetKeyDown(Key::Escape));
}

TEST_F(PlatformInputPump, APadsRightStickMovesAPointerThatItsAButtonPresses) {
    PlugInPad();
    SDL_Event a{};
    a.type = SDL_CONTROLLERBUTTONDOWN;
    a.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Send(a);
    EXPECT_EQ(input_.pointers[0].id, -1) << "no pointer before the stick shows it";
    EXPECT_TRUE(input_.GetKeyDown(Key::Enter));

    Tilt(SDL_CONTROLLER_AXIS_RIGHTX, 1);
    // Full tilt covers 1.2 screen heights a second, so 0.25 s moves 0.3 * 480 = 144 pixels, from
    // 320 to 464.
    pump_->MovePadCursor(0.25f, input_);
    ASSERT_TRUE(pump_->padCursorShown());
    // From the centre, a quarter second at full tilt: 0.3 screen heights right.
    EXPECT_NEAR(pump_->padCursor().x, 320 + 0.3f * 480, 0.5f);
    EXPECT_NEAR(pump_->padCursor().y, 240, 0.5f);

    // Clears the Enter press made before the pointer was shown, so the check below speaks for the
    // second press alone.
    input_.BeginFrame();
    Send(a);
    const Pointer& p = input_.pointers[0];
    EXPECT_TRUE(p.pressed && p.down);
    EXPECT_EQ(p.position, pump_->padCursor());
    EXPECT_FALSE(input_.GetKeyDown(Key::Enter)) << "one press, at the pointer only";
    // Held, it drags (the floating joystick follows it); the screen's edge stops it.
    pump_->MovePadCursor(10, input_);
    EXPECT_EQ(p.position, glm::vec2(640, 240));
    a.type = SDL_CONTROLLERBUTTONUP;
    Send(a);
    EXPECT_TRUE(p.released);
    EXPECT_FALSE(p.down);
}

TEST_F(PlatformInputPump, WindowEventsReportQuitFocusAndFullscreen) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(Send(e).wentAway);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    EXPECT_TRUE(Send(e).cameBack);
    e = {};
    e.type = SDL_APP_DIDENTERBACKGROUND;
    // Going to the background sets the same flag as losing the focus, so one departure can report
    // it twice.
    EXPECT_TRUE(Send(e).wentAway);
    e.type = SDL_QUIT;
    EXPECT_TRUE(Send(e).quit);
    // The event is a union, so it is cleared before another kind is built in it.
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    EXPECT_TRUE(Send(e).toggleFullscreen);
}

// A pad plugged in while the game runs, as SDL reports it: the d-pad and the
// left stick step the focus like the arrow keys (the stick once per tilt),
// and a pad pulled out lets go of whatever it held, so nothing stays pressed.
TEST_F(PlatformInputPump, APlugInPadStepsTheFocusAndLetsGoOfAllWhenPulledOut) {
    PlugInPad();
    auto button = [&](Uint8 b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = b;
        Send(e);
    };
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_TRUE(input_.GetKeyDown(Key::Up));
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    input_.BeginFrame();

    Tilt(SDL_CONTROLLER_AXIS_LEFTX, 0.8f);
    EXPECT_TRUE(input_.GetKeyDown(Key::Right));
    EXPECT_GT(input_.GetAxis("Horizontal"), 0.7f) << "the same push steers";
    input_.BeginFrame();
    // Pressing and letting go happen at different tilts: 0.4 still holds the key that 0.8 pressed,
    // and 0.1 frees it. A stick wavering around a single level would otherwise step the focus
    // again and again.
    Tilt(SDL_CONTROLLER_AXIS_LEFTX, 0.9f);
    Tilt(SDL_CONTROLLER_AXIS_LEFTX, 0.4f);  // not back within the rest yet: no second step
    EXPECT_FALSE(input_.GetKeyDown(Key::Right));
    EXPECT_TRUE(input_.GetKey(Key::Right));
    Tilt(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);
    EXPECT_FALSE(input_.GetKey(Key::Right));
    Tilt(SDL_CONTROLLER_AXIS_LEFTX, -0.6f);
    EXPECT_TRUE(input_.GetKeyDown(Key::Left));

    // With the stick left at -0.6, the pad now holds three keys from three sources: Left by the
    // stick, Down by the d-pad and Enter by A.
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    button(SDL_CONTROLLER_BUTTON_A, true);
    // Ends the frame of those presses, so a key-down seen after the unplugging could only come
    // from the unplugging itself.
    input_.BeginFrame();
    PullOutPad();
    EXPECT_EQ(pump_->controllerCount(), 0);
    for (Key k : {Key::Down, Key::Left, Key::Enter}) {
        EXPECT_FALSE(input_.GetKey(k)) << static_cast<int>(k);
        EXPECT_FALSE(input_.GetKeyDown(k)) << static_cast<int>(k);
    }
    // The last tilt read was -0.6, so the axis must be reset on removal rather than keep its last
    // value, or the game would go on steering left.
    EXPECT_EQ(input_.GetAxis("Horizontal"), 0);
}

}  // namespace
}  // namespace engine
