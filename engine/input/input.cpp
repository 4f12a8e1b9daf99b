#include "engine/input/input.h"

#include <algorithm>

namespace engine {

float Input::GetAxis(std::string_view name) const {
    if (name != "Horizontal") return 0;
    if (horizontalScripted_) return scriptedHorizontal_;
    return std::clamp(keysAxis_ + controllerAxis_, -1.0f, 1.0f);
}

void Input::SetAxis(std::string_view name, float value) {
    if (name != "Horizontal") return;
    horizontalScripted_ = true;
    scriptedHorizontal_ = std::clamp(value, -1.0f, 1.0f);
}

void Input::BeginFrame() {
    keyDown_.fill(false);
    for (auto& p : pointers) {
        p.pressed = false;
        p.released = false;
    }
}

}  // namespace engine
