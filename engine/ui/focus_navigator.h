#pragma once
// One focus for keys and game pads, on whatever the screen shows. The
// controls that can take it are the scene's shown buttons (switched on,
// interactable and on the screen). They belong to windows: a window is the
// nearest node above a button that carries an Animator (the game opens and
// closes its windows, pop-ups and dialogs by animation), or else its canvas.
// The window drawn on top (of those that show a control on the screen) holds
// the focus: a dialog over the roster keeps it to its own buttons, and a new
// window gets the focus from its layout alone.
//
// Within the window the arrows (a pad's d-pad and left stick) move the focus
// to the nearest control in that direction on the screen, so a grid, a column
// or a row is walked as it is laid out; Enter or Space (a pad's A) presses the
// focused control; the back key (Escape, a pad's B, a phone's back button)
// presses the window's control marked pressOnBack, when it has one, and is
// used up there. A window that opens takes the focus on its control marked
// submitOnEnter, else on its first control, and follows that mark when the
// window moves it; when it closes, the window beneath gets back the control
// it had. A finger or the mouse that presses
// a control moves the focus there.
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Button;
class Canvas;
class Engine;
class Node;
class Widget;

class FocusNavigator {
  public:
    // A button was switched on or off: the list of controls is made again.
    void ButtonsChanged() { dirty_ = true; }
    // Once per frame, after the pointers: the window on top, then the keys.
    void Frame(Engine& engine, const std::vector<Canvas*>& canvases);
    // A pointer pressed this widget: the focus goes there in this frame's Frame.
    void Pressed(Widget* widget);

    Button* focused() const { return focus_.get(); }
    Node* window() const { return window_.get(); }

  private:
    struct Control {
        Button* button;
        Node* window;
    };
    void Rebuild(const std::vector<Canvas*>& canvases);
    void FindShown();
    void Focus(Button* button);
    void TakeWindow(Node* window);
    bool Move(glm::vec2 direction);
    Button* Remembered(const Node* window) const;
    bool Holds(const Button* button) const;

    bool dirty_ = true;
    std::vector<Control> controls_;  // every live button, in drawing order
    std::vector<Control> shown_;     // this frame's interactable ones in the window on top
    bool windowStillShown_ = false;  // the window that held the focus still shows a control
    std::vector<Canvas*> canvasScratch_;
    std::vector<Button*> buttonScratch_;
    Ref<Button> focus_;
    Ref<Button> pressed_;
    Ref<Button> lastMain_;  // the window's control marked submitOnEnter last frame
    Ref<Node> window_;
    // The control each window had, for when it is back on top.
    std::vector<std::pair<Ref<Node>, Ref<Button>>> remembered_;
};

}  // namespace engine
