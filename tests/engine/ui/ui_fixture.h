/*
 * Sets up an engine with one scene and one canvas before each test, then lets the test add widgets
 * and play pointer gestures frame by frame. The pointers are null until SetUp has run, so a
 * derived fixture with its own SetUp calls this one first.
 */
#pragma once
// A canvas on a 960 x 540 screen with a 1920 x 1080 reference: one reference
// pixel is half a screen pixel.
#include <gtest/gtest.h>

#include "engine/app/engine.h"
#include "engine/ui/widget.h"

namespace ui_test {

using namespace engine;

struct UiFixture : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override {
        engine.log.echo = false;
        engine.screen = {960, 540};
        scene = &engine.NewScene();
        canvasNode = scene->CreateNode("Canvas");
        canvas = canvasNode->AddComponent<Canvas>();
    }
    // A null parent puts the widget right under the canvas. The default anchors are both the
    // parent's centre.
    template <class W = Widget>
    W* Add(const char* name, Node* parent, glm::vec2 size, glm::vec2 anchorMin = glm::vec2(0.5f),
           glm::vec2 anchorMax = glm::vec2(0.5f)) {
        Node* n = scene->CreateNode(name, parent ? parent : canvasNode);
        auto* w = n->AddComponent<W>();
        w->size = size;
        w->anchorMin = anchorMin;
        w->anchorMax = anchorMax;
        return w;
    }
    void Frame() { engine.Tick(1.0f / 60); }
    // Like Drag and Release, this runs a frame straight after the input, so a press and its
    // release never share one.
    void Press(glm::vec2 p, int finger = 0) {
        engine.input.PressPointer(finger, p);
        Frame();
    }
    void Drag(glm::vec2 p, int finger = 0) {
        engine.input.MovePointer(finger, p);
        Frame();
    }
    void Release(int finger = 0) {
        engine.input.ReleasePointer(finger);
        Frame();
    }
};

inline void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

}  // namespace ui_test
