#pragma once
// Hands the frame's pointers to widgets: a press goes to the topmost active
// widget under the finger (canvases of higher sortOrder above, later
// siblings above earlier ones, children above their parent); if that widget
// does not take pointers, the nearest widget around it that does gets it.
// That widget then keeps the finger: its drags and its release. Then the
// focus of keys and pads takes the frame's keys.
#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/widget.h"

namespace engine {

class PointerRouter : public SceneSystem {
  public:
    explicit PointerRouter(Scene& scene) : scene_(scene) {}

    void Add(Canvas* c) {
        if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end())
            canvases_.push_back(c);
        focus_.ButtonsChanged();
    }
    void Remove(Canvas* c) {
        canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
        focus_.ButtonsChanged();
    }
    // Once per frame, whichever canvas asks first.
    void Route();
    Widget* HitTest(glm::vec2 screen);
    FocusNavigator& focus() { return focus_; }

  private:
    Scene& scene_;
    std::vector<Canvas*> canvases_;
    std::array<Ref<Widget>, Input::kMaxPointers> captured_{};
    long long routedFrame_ = -1;
    FocusNavigator focus_;
};

}  // namespace engine
