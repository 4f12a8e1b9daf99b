#pragma once
// Puts a 3D object where the interface has room for it: each frame its node
// moves to where the scene's camera sees a point of a widget, `depth` ahead,
// and is scaled to cover the widget. So a figure stands on its card and a
// stage fills its frame whatever the screen's shape. Only the node's position
// and scale change; it keeps its rotation, and its parent must not be scaled.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Camera;
class Widget;

class PlaceInView : public Component {
  public:
    Ref<Widget> widget;
    float depth = 5;  // world units ahead of the camera
    // The widget's point, from its lower left (0, 0) to its upper right (1, 1) ...
    glm::vec2 widgetPoint{0.5f};
    // ... and the point of the object (in its own unscaled units) that goes there.
    glm::vec3 modelPoint{0};
    // The object's own extent that covers the widget's width and height; with
    // only one given the scale is uniform, with both the depth keeps its scale,
    // with neither the scale is left alone.
    float fitWidth = 0;
    float fitHeight = 0;

    // Runs after the camera has moved in the frame when it comes later in the
    // scene (the camera's rig first, then what it places).
    void Update() override;

  private:
    Ref<Camera> camera_;  // found on first use and whenever it is gone
};

}  // namespace engine
