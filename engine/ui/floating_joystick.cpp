#include <cmath>

#include "engine/app/engine.h"
#include "engine/ui/widget.h"

namespace engine {

float FloatingJoystick::Horizontal() const {
    return input_.x;
}
float FloatingJoystick::Vertical() const {
    return input_.y;
}

float FloatingJoystick::reach() const {
    return radius * lossyScale().x * handleRange;
}

void FloatingJoystick::PointerDown(int finger, glm::vec2 screen) {
    if (finger_ >= 0) return;  // one finger steers at a time
    finger_ = finger;
    origin_ = screen;
    input_ = glm::vec2(0);
}

void FloatingJoystick::PointerDrag(int finger, glm::vec2 screen) {
    if (finger != finger_) return;
    const float range = reach();
    glm::vec2 v = range > 0 ? (screen - origin_) / range : glm::vec2(0);
    float mag = glm::length(v);
    if (mag <= deadZone) {
        v = glm::vec2(0);
    } else if (mag > 1) {
        v /= mag;
    }
    // Snapping keeps only a clear sideways push: within 22.5 degrees of
    // straight up or down the horizontal value is 0, elsewhere it is -1 or 1.
    if (snapX && v.x != 0) {
        float fromUp = std::acos(std::clamp(v.y / glm::length(v), -1.0f, 1.0f)) * 57.29578f;
        v.x = (fromUp < 22.5f || fromUp > 157.5f) ? 0.0f : (v.x > 0 ? 1.0f : -1.0f);
    }
    input_ = v;
}

void FloatingJoystick::PointerUp(int finger) {
    if (finger != finger_) return;
    finger_ = -1;
    input_ = glm::vec2(0);
}

void FloatingJoystick::Update() {
    const Input& input = engine().input;
    if (input.stickScripted) SetScripted(input.covered() ? 0 : input.scriptedStick);
}

}  // namespace engine
