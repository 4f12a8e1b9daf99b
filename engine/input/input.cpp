/*
 * Merges keys, controllers, fingers and scripted values into the one state the game reads during a
 * frame. BeginFrame drops what lasts a single frame, so it has to run before new presses are
 * reported. Cover works on what has been reported so far, so it comes after them and before the
 * game reads.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

float Input::GetAxis(std::string_view name) const {
    // A cover beats the script, and the script beats the devices. Keys at 1 plus a controller at
    // 0.5 sum to 1.5 and read as 1.
    if (name != "Horizontal" || covered_) return 0;
    if (horizontalScripted_) return scriptedHorizontal_;
    if (deviceHeld_) return 0;
    return std::clamp(keysAxis_ + controllerAxis_, -1.0f, 1.0f);
}

void Input::Cover() {
    covered_ = true;
    keyDown_.fill(false);
    // Set only when an axis is off rest; SetDeviceAxis clears it once both parts are 0.
    if (keysAxis_ != 0 || controllerAxis_ != 0) deviceHeld_ = true;
    for (auto& p : pointers)
        if (p.id >= 0) p.hidden = true;
}

void Input::SetAxis(std::string_view name, float value) {
    if (name != "Horizontal") return;
    horizontalScripted_ = true;
    scriptedHorizontal_ = std::clamp(value, -1.0f, 1.0f);
}

void Input::BeginFrame() {
    keyDown_.fill(false);
    covered_ = false;
    for (auto& p : pointers) {
        // A finger that went up and down again within the frame is still down, so it keeps its
        // slot.
        if (p.released && !p.down) {
            p.id = -1;
            p.hidden = false;
        }
        p.pressed = false;
        p.released = false;
    }
}

uint32_t Input::keysDownMask() const {
    uint32_t mask = 0;
    for (size_t k = 0; k < keyDown_.size(); ++k)
        if (keyDown_[k]) mask |= 1u << k;
    return mask;
}

uint32_t Input::keysHeldMask() const {
    uint32_t mask = 0;
    for (size_t k = 0; k < keyHeld_.size(); ++k)
        if (GetKey(static_cast<Key>(k))) mask |= 1u << k;
    return mask;
}

void Input::SetKeys(uint32_t down, uint32_t held) {
    for (size_t k = 0; k < keyDown_.size(); ++k) {
        keyDown_[k] = (down >> k) & 1u;
        keyHeld_[k] = (held >> k) & 1u;
    }
}

void Input::PressPointer(int finger, glm::vec2 position) {
    Pointer* slot = nullptr;
    for (auto& p : pointers)
        if (p.id == finger) slot = &p;
    for (auto& p : pointers)
        if (!slot && p.id < 0) slot = &p;
    if (!slot) return;                      // more fingers than slots: the extra ones are ignored
    // A repeated report of a held finger must not uncover it.
    if (!slot->down) slot->hidden = false;  // a new press
    slot->id = finger;
    slot->position = position;
    slot->down = true;
    slot->pressed = true;
}

void Input::MovePointer(int finger, glm::vec2 position) {
    for (auto& p : pointers)
        if (p.id == finger && p.down) p.position = position;
}

void Input::ReleasePointer(int finger) {
    for (auto& p : pointers)
        if (p.id == finger && p.down) {
            p.down = false;
            p.released = true;
        }
}

}  // namespace engine
