#pragma once
// Input of the current frame: the "Horizontal" axis (keys and game
// controllers), keys that went down this frame, and the pointer (mouse or
// fingers). The platform fills it before each frame; headless runs are fed by
// the script instead.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace engine {

// Up and Down come last: a key's number stays what it was before they were added.
enum class Key { Escape, Left, Right, A, D, Space, Enter, F11, Up, Down, Count };

struct Pointer {
    int id = -1;            // finger id; -1 when no finger is down
    glm::vec2 position{0};  // pixels, origin at the bottom left (as the interface uses)
    bool down = false;      // held this frame
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    // Taken by something over the game (a shown ad): the game ignores this
    // finger until it goes up.
    bool hidden = false;

    bool operator==(const Pointer&) const = default;
};

class Input {
  public:
    // The named axis, from -1 to 1; "Horizontal" is the one the game uses.
    float GetAxis(std::string_view name) const;
    bool GetKeyDown(Key k) const { return keyDown_[static_cast<size_t>(k)]; }
    // A press that has been acted on (the back key closing the window on
    // top): readers later in the frame no longer see it go down.
    void UseKeyDown(Key k) { keyDown_[static_cast<size_t>(k)] = false; }
    bool GetKey(Key k) const { return !covered_ && keyHeld_[static_cast<size_t>(k)]; }

    // Something over the whole window (a shown ad) takes this frame's input,
    // before the game reads it: keys that went down are dropped, the axis
    // reads 0 and every finger now down is hidden. Afterwards, hidden fingers
    // stay hidden until they go up, and the keys' and pads' part of the axis
    // stays at 0 until they are back at rest, so nothing held under the ad
    // reaches the game when it closes.
    void Cover();
    bool covered() const { return covered_; }
    // One finger taken by something over the game (a press on a banner).
    void HidePointer(size_t slot) { pointers[slot].hidden = true; }

    // Fed by the platform or the script.
    void SetAxis(std::string_view name, float value);  // an override that holds until changed
    void SetDeviceAxis(float keys, float controller) {
        keysAxis_ = keys;
        controllerAxis_ = controller;
        if (keys == 0 && controller == 0) deviceHeld_ = false;
    }
    void PressKey(Key k) {
        keyDown_[static_cast<size_t>(k)] = true;
        keyHeld_[static_cast<size_t>(k)] = true;
    }
    void ReleaseKey(Key k) { keyHeld_[static_cast<size_t>(k)] = false; }
    void BeginFrame();  // clears the went-down flags

    // The keys as the game sees them this frame, bit k for Key k (nothing
    // held while covered): what a recorded run keeps and a replay gives back.
    uint32_t keysDownMask() const;
    uint32_t keysHeldMask() const;
    void SetKeys(uint32_t down, uint32_t held);

    // A finger (or the mouse, finger 0) as the platform or a script reports it.
    // A finger that goes up keeps its slot until the end of the frame.
    void PressPointer(int finger, glm::vec2 position);
    void MovePointer(int finger, glm::vec2 position);
    void ReleasePointer(int finger);

    static constexpr int kMaxPointers = 5;
    std::array<Pointer, kMaxPointers> pointers{};

    // The on-screen joystick's value while a script drives it.
    float scriptedStick = 0;
    bool stickScripted = false;

  private:
    float keysAxis_ = 0, controllerAxis_ = 0;
    float scriptedHorizontal_ = 0;
    bool horizontalScripted_ = false;
    bool covered_ = false;     // this frame
    bool deviceHeld_ = false;  // keys or a pad held since a cover: not yet back at rest
    std::array<bool, static_cast<size_t>(Key::Count)> keyDown_{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyHeld_{};
};

}  // namespace engine
