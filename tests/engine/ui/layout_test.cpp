/*
 * Checks where widgets land on the screen, using the fixture's 960 x 540 screen and a canvas laid
 * out for 1920 x 1080, so one reference pixel is half a screen pixel. Each test sets anchors,
 * pivots, sizes, offsets or scales and compares the resulting rectangle, with y growing upwards.
 * The later tests nest widgets, where the scales of canvas and parents multiply.
 */
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using LayoutTest = UiFixture;

TEST_F(LayoutTest, CanvasScalesFromTheReferenceResolution) {
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // The width ratio is 3840 / 1920 = 2 and the height ratio 540 / 1080 = 0.5. Their geometric
    // mean is 1, where a plain average would give 1.25.
    engine.screen = {3840, 540};  // twice as wide, half as high: the blend cancels out
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    canvas->matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    canvas->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
}

TEST_F(LayoutTest, AnchorsOffsetsAndScalePlaceTheRectangle) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, size, offset, scale;
        glm::vec2 min, max;
    };
    // The size is added to the span between the anchors. For the stretched case that is 960 - 100
    // x 0.5 = 910 wide, leaving 25 on each side. At half scale, 200 x 100 becomes 50 x 25 around
    // the centre (480, 270).
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         {1, 1},
         {430, 245},
         {530, 295}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-100, -100},
         {0, 0},
         {1, 1},
         {25, 25},
         {935, 515}},
        {"bottom-left corner, offset",
         {0, 0},
         {0, 0},
         {0, 0},
         {200, 100},
         {20, 40},
         {1, 1},
         {10, 20},
         {110, 70}},
        {"top-right, pivot at its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {200, 100},
         {0, 0},
         {1, 1},
         {860, 490},
         {960, 540}},
        {"popping at half size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         {0.5f, 0.5f},
         {455, 257.5f},
         {505, 282.5f}},
        {"slid right by 400",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {400, 0},
         {1, 1},
         {630, 245},
         {730, 295}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* w = Add(c.name, nullptr, c.size, c.anchorMin, c.anchorMax);
        w->pivot = c.pivot;
        w->node().SetLocalPosition({c.offset, 0});
        w->node().SetLocalScale({c.scale, 1});
        ExpectRect(w->ScreenRect(), c.min, c.max);
    }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsRectAndScale) {
    auto* window = Add("Window", nullptr, {800, 400});
    auto* fill = Add("Fill", &window->node(), {0, 0}, {0, 0}, {1, 1});
    auto* badge = Add("Badge", &window->node(), {100, 100});
    // 200 reference pixels are 100 on the screen, so the badge's centre is at 580 and its 50
    // pixels run from 555 to 605.
    badge->node().SetLocalPosition({200, 0, 0});
    ExpectRect(fill->ScreenRect(), {280, 170}, {680, 370});
    ExpectRect(badge->ScreenRect(), {555, 245}, {605, 295});

    window->node().SetLocalScale({0.5f, 0.5f, 1});  // the whole window shrinks about its centre
    ExpectRect(fill->ScreenRect(), {380, 220}, {580, 320});
    ExpectRect(badge->ScreenRect(), {517.5f, 257.5f}, {542.5f, 282.5f});

    // A plain node between widgets passes its offset and scale on.
    Node* group = scene->CreateNode("Group", &window->node());
    // The offset passes through the canvas and the halved window: -400 x 0.5 x 0.5 = -100, which
    // puts the centre at 380.
    group->SetLocalPosition({-400, 0, 0});
    auto* inner = Add("Inner", group, {100, 100});
    ExpectRect(inner->ScreenRect(), {367.5f, 257.5f}, {392.5f, 282.5f});
}

TEST_F(LayoutTest, ScreenPositionRoundTrips) {
    auto* window = Add("Window", nullptr, {800, 400});
    window->node().SetLocalScale({2, 2, 1});
    // The doubled window covers (80, 70) to (880, 470), and the coin is anchored to its top right
    // corner. Reaching (100, 80) therefore takes an offset of (-780, -390), so setting the
    // position must undo both the anchor and the scales.
    auto* coin = Add("Coin", &window->node(), {50, 50}, {1, 1}, {1, 1});
    coin->SetScreenPosition({100, 80});
    EXPECT_NEAR(coin->ScreenPosition().x, 100, 1e-3f);
    EXPECT_NEAR(coin->ScreenPosition().y, 80, 1e-3f);
    EXPECT_NEAR(coin->ScreenRect().center().x, 100, 1e-3f);
}

}  // namespace
}  // namespace ui_test
