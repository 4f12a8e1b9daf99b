#pragma once
// Presses an on-screen control the way a player does: a finger goes down on
// the control in one frame and comes up in the next, through the interface's
// pointer routing, so a control that a player could not reach (hidden,
// covered, switched off) is not pressed either. A covered main control is
// pressed with Enter instead, as a player with a keyboard or pad would.
#include <string_view>

#include "engine/core/ref.h"

namespace engine {
class Button;
class Engine;
class Scene;
}  // namespace engine

namespace game {

// The first shown, interactable button of the scene whose actions call
// `operation` ("MainMenu.LoadLevel"); null if there is none.
engine::Button* FindShownControl(const engine::Scene& scene, std::string_view operation);
// The first shown, interactable main control (pressed by Enter); null if none.
engine::Button* FindShownMainControl(const engine::Scene& scene);

class ControlTap {
  public:
    static constexpr int kFinger = 7;  // apart from the mouse's finger 0

    // Before every frame: lifts a finger put down in the last frame.
    void BeforeFrame(engine::Engine& engine);
    // Puts a finger down on the control for this frame (Enter if a finger
    // cannot reach it and it is a main control). False if neither can press it.
    bool Press(engine::Engine& engine, engine::Button& control);
    bool fingerDown() const { return down_; }

  private:
    bool down_ = false;
};

}  // namespace game
