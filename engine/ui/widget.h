#pragma once
// Interface widgets. A widget's node sits under a Canvas; its rectangle is
// placed by anchors in its parent's rectangle plus the node's local position
// (pixels) and scaled by the node's local scale, so animations of node
// transforms slide and pop windows. Screen pixels have their origin at the
// bottom left.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

struct Rect {
    glm::vec2 min{0}, max{0};
    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
};

class Camera;

// The root of an interface: its rectangle is the screen, scaled from a
// reference resolution.
class Canvas : public Component {
  public:
    glm::vec2 referenceResolution{1920, 1080};
    int sortOrder = 0;
    // 0 scales with the screen's width, 1 with its height, between: a blend
    // (in log space, so halving one and doubling the other cancel out).
    float matchWidthOrHeight = 0.5f;
    // Scales with the screen's shorter side instead, against the reference's
    // shorter side: a portrait screen is as many reference pixels across as a
    // landscape one is high, so one layout reads the same both ways up.
    bool matchShorterSide = false;
    // Follows its node in the 3D view: the rectangle keeps the screen's size
    // but is centred where the first live camera sees the node, so widgets
    // anchored at its centre sit next to a 3D object wherever it is shown.
    bool followNode = false;
    // A following canvas keeps its followed point this far (reference pixels,
    // each way) inside the screen's edges, so a tag over a node near an edge
    // stays whole on the screen; 0: it follows the node anywhere.
    glm::vec2 followMargin{0};
    float scaleFactor() const;  // screen pixels per reference pixel
    Rect ScreenRect() const;    // the whole screen, or centred on the followed node
    // False while a following canvas has no camera or its node is not in front
    // of it: then nothing of it is drawn or hit.
    bool visible() const;

    // Routes the frame's pointers (engine.input.pointers) to the widgets of
    // every canvas in the scene, once per frame whichever canvas runs first.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Where the camera sees the node, in screen pixels.
    bool FollowedPoint(glm::vec2& out) const;
    mutable Ref<Camera> camera_;  // found on first use and whenever it is gone
};

class Widget : public Component {
  public:
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size{100, 100};  // in reference pixels, added to the anchored span
    bool raycastTarget = true;
    // The anchors and pivot are given for a landscape parent; in a portrait
    // one they turn a quarter clockwise with it: x runs from the top down and
    // y from left to right. So a panel on the right half of a wide screen
    // takes the bottom half of a tall one, and a card anchored in the middle
    // of that half goes with it. The size and the node's own offset do not
    // turn: the widget keeps its shape.
    bool turnInPortrait = false;

    Rect ScreenRect() const;           // in screen pixels
    glm::vec2 ScreenPosition() const;  // the pivot point in screen pixels
    void SetScreenPosition(glm::vec2 p);
    // Screen pixels per reference pixel here: the canvas's scale factor times
    // the local scales from the canvas down to this node.
    glm::vec2 lossyScale() const;
    Canvas* canvas() const;

    // Pointer events, routed by the canvas. A widget that takes pointers gets
    // the press of a finger that lands on it (or on a widget inside it that
    // does not take pointers) and then every drag and the release of that
    // finger, wherever it goes.
    virtual bool TakesPointer() const { return false; }
    virtual void OnPointerDown(int /*finger*/, glm::vec2 /*screen*/) {}
    virtual void OnPointerDrag(int /*finger*/, glm::vec2 /*screen*/) {}
    virtual void OnPointerUp(int /*finger*/, glm::vec2 /*screen*/) {}
    // The finger was taken away (something came up over the game): let go without acting.
    virtual void OnPointerCancel(int /*finger*/) {}
};

// Stretches over its parent less a margin on the sides that lie on the
// screen's edges, so what is inside keeps clear of them; on screens longer
// than 2:1 (phones with a notch, a camera hole and round corners) the two ends
// of the long side keep farther clear.
class SafeArea : public Widget {
  public:
    SafeArea() { raycastTarget = false; }
    float margin = 32;                          // reference pixels
    float longScreenInset = 72;                 // more at both ends of a long screen's long side
    static constexpr float kLongScreen = 2.0f;  // long side over short side
    Rect Inside(const Rect& parent, const Rect& screen, float scaleFactor) const;
};

class Image : public Widget {
  public:
    glm::vec4 color{1};
    std::string sprite;  // texture asset; empty: a plain rectangle
    float cornerRadius = 0;
};

class Text : public Widget {
  public:
    std::string text;
    float fontSize = 36;
    glm::vec4 color{1};
    int alignment = 1;  // 0 left, 1 centre, 2 right
    bool bold = false;
};

class Slider : public Widget {
  public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    glm::vec4 backgroundColor{0.2f, 0.2f, 0.2f, 0.8f};
    glm::vec4 fillColor{1, 0.8f, 0.2f, 1};
    void SetValue(float v);
    float normalizedValue() const;
};

// A button's action: an operation of a component, named in the scene file as
// "Type.Operation" on the node at `target`.
struct ButtonAction {
    Ref<Node> target;
    std::string operation;        // "UIManager.StartGamePressed"
    std::optional<int> argument;  // for an operation that takes a whole number
};

class Button : public Widget {
  public:
    std::vector<ButtonAction> onClick;
    bool interactable = true;
    glm::vec4 normalColor{1}, pressedColor{0.8f, 0.8f, 0.8f, 1};
    // The control its window's focus starts on (engine/ui/focus_navigator.h),
    // so Enter or Space (a pad's A) presses it until the focus is moved: the
    // one main control of a screen, and the safe answer of a dialog.
    bool submitOnEnter = false;
    // The back key (Escape, a pad's B, a phone's back button) presses it
    // while its window holds the focus: the control that goes one step back.
    bool pressOnBack = false;
    bool pressed() const { return pressed_; }
    // Holds the focus of keys and pads; drawn with a ring around it.
    bool focused() const { return focused_; }
    void SetFocused(bool f) { focused_ = f; }
    // Fires every bound operation; errors (a missing target or operation) are logged.
    void Click();
    void SetPressed(bool p) { pressed_ = p; }

    // Pressed on the finger's press; clicks when released over the button.
    bool TakesPointer() const override { return interactable; }
    void OnPointerDown(int finger, glm::vec2 screen) override;
    void OnPointerUp(int finger, glm::vec2 screen) override;
    void OnPointerCancel(int) override { pressed_ = false; }

    // The focus knows which controls there are.
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool pressed_ = false;
    bool focused_ = false;
};

// A floating joystick: it appears where a finger goes down in its area and
// reports the finger's offset from there, from -1 to 1 on each axis. Its ring
// is drawn around that point, and a drag to the ring's edge is a full push,
// however large the area that takes the finger.
class FloatingJoystick : public Widget {
  public:
    float radius = 110;     // the ring, in reference pixels
    float handleRange = 1;  // the drag for a full push, as a share of the radius
    float deadZone = 0.05f;
    bool snapX = false;
    float Horizontal() const;
    float Vertical() const;
    // Driven by the pointer (the platform) or the script.
    void PointerDown(int finger, glm::vec2 screen);
    void PointerDrag(int finger, glm::vec2 screen);
    void PointerUp(int finger);
    void SetScripted(float horizontal) { input_ = {horizontal, 0}; }
    bool active() const { return finger_ >= 0; }
    glm::vec2 origin() const { return origin_; }
    glm::vec2 input() const { return input_; }
    float reach() const;  // screen pixels of drag for a full push

    bool TakesPointer() const override { return true; }
    void OnPointerDown(int finger, glm::vec2 screen) override { PointerDown(finger, screen); }
    void OnPointerDrag(int finger, glm::vec2 screen) override { PointerDrag(finger, screen); }
    void OnPointerUp(int finger, glm::vec2) override { PointerUp(finger); }
    void OnPointerCancel(int finger) override { PointerUp(finger); }

    // Takes the script's value while engine.input.stickScripted is set (0
    // while something covers the game).
    void Update() override;

  private:
    int finger_ = -1;
    glm::vec2 origin_{0}, input_{0};
};

}  // namespace engine
