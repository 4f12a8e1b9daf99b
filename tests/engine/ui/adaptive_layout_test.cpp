// One layout for wide and tall screens: canvases that scale with the shorter
// side, anchors that turn with a portrait screen, a safe area clear of the
// edges (and of a long phone's notch), and 3D objects placed where the
// interface has room for them.
#include <glm/geometric.hpp>

#include "engine/fx/mesh_renderer.h"
#include "engine/ui/place_in_view.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using AdaptiveLayoutTest = UiFixture;

TEST_F(AdaptiveLayoutTest, TheShorterSideSetsTheScaleBothWaysUp) {
    canvas->matchShorterSide = true;
    const struct {
        Screen screen;
        float scale;
    } cases[] = {
        {{960, 540}, 0.5f}, {{540, 960}, 0.5f}, {{1080, 2340}, 1.0f}, {{2340, 1080}, 1.0f}};
    for (const auto& c : cases) {
        engine.screen = c.screen;
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale) << c.screen.width << "x" << c.screen.height;
    }
}

TEST_F(AdaptiveLayoutTest, TurnedAnchorsPutTheRightHalfAtTheBottomOfATallScreen) {
    canvas->matchShorterSide = true;
    auto* panel = Add("Panel", nullptr, {0, 0}, {0.5f, 0}, {1, 1});
    // A card in the middle of that half, and one at its far corner by its pivot.
    auto* card = Add("Card", nullptr, {200, 100}, {0.75f, 0.5f}, {0.75f, 0.5f});
    card->node().SetLocalPosition({40, 0, 0});  // the offset does not turn
    auto* corner = Add("Corner", nullptr, {100, 50}, {1, 1}, {1, 1});
    corner->pivot = {1, 1};
    auto* badge = Add("Badge", &panel->node(), {100, 50});  // an ordinary child: not turned
    panel->turnInPortrait = card->turnInPortrait = corner->turnInPortrait = true;

    ExpectRect(panel->ScreenRect(), {480, 0}, {960, 540});
    ExpectRect(card->ScreenRect(), {690, 245}, {790, 295});
    ExpectRect(corner->ScreenRect(), {910, 515}, {960, 540});
    engine.screen = {540, 960};
    ExpectRect(panel->ScreenRect(), {0, 0}, {540, 480});
    ExpectRect(card->ScreenRect(), {240, 215}, {340, 265});  // the same shape, lower middle
    ExpectRect(corner->ScreenRect(), {490, 0},
               {540, 25});  // the top right turns to the bottom right
    ExpectRect(badge->ScreenRect(), {245, 227.5f}, {295, 252.5f});
    panel->turnInPortrait = false;
    ExpectRect(panel->ScreenRect(), {270, 0}, {540, 960});
}

TEST_F(AdaptiveLayoutTest, TheSafeAreaKeepsClearOfEdgesAndOfALongScreensEnds) {
    canvas->matchShorterSide = true;
    Node* n = scene->CreateNode("Safe", canvasNode);
    auto* safe = n->AddComponent<SafeArea>();
    safe->margin = 40;
    safe->longScreenInset = 60;
    auto* corner = Add("Corner", n, {100, 100}, {0, 1}, {0, 1});  // anchored top left
    corner->pivot = {0, 1};
    const struct {
        const char* name;
        Screen screen;
        glm::vec2 min, max;
    } cases[] = {
        {"16:9 landscape, half scale", {960, 540}, {20, 20}, {940, 520}},
        {"16:9 portrait, half scale", {540, 960}, {20, 20}, {520, 940}},
        {"19.5:9 landscape: the ends of the long side", {2340, 1080}, {100, 40}, {2240, 1040}},
        {"19.5:9 portrait: top and bottom", {1080, 2340}, {40, 100}, {1040, 2240}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.screen = c.screen;
        ExpectRect(safe->ScreenRect(), c.min, c.max);
        const float s = canvas->scaleFactor();
        ExpectRect(corner->ScreenRect(), {c.min.x, c.max.y - 100 * s},
                   {c.min.x + 100 * s, c.max.y});
    }
    EXPECT_FALSE(safe->raycastTarget);  // the joystick beneath it still gets the touches

    // In the top half of a long portrait screen only the top and the sides keep clear.
    auto* half = Add("Top Half", nullptr, {0, 0}, {0, 0.5f}, {1, 1});
    n->SetParent(&half->node(), false);
    ExpectRect(safe->ScreenRect(), {40, 1170}, {1040, 2240});
}

struct PlaceInViewTest : UiFixture {
    Camera* camera = nullptr;
    Widget* card = nullptr;
    PlaceInView* place = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        camera = scene->CreateNode("Camera")->AddComponent<Camera>();
        camera->fieldOfView = 40;
        card = Add("Card", nullptr, {200, 300}, {1, 0.5f}, {1, 0.5f});  // at the right edge
        card->pivot = {1, 0.5f};
        Node* figure = scene->CreateNode("Figure");
        figure->SetLocalEuler({0, 180, 0});  // faces the camera
        place = figure->AddComponent<PlaceInView>();
        place->widget = Ref<Widget>(card);
        place->depth = 8;
        place->widgetPoint = {0.5f, 0};  // stands on the card's lower edge
        place->modelPoint = {0, 0.5f, 0};
        place->fitHeight = 2;  // from 0.5 to 2.5 of its own units
    }
    glm::vec2 Seen(glm::vec3 world) const {
        glm::vec2 out{-1};
        EXPECT_TRUE(camera->WorldToScreenPoint(world, {960, 540}, out));
        return out;
    }
};

TEST_F(PlaceInViewTest, TheFigureStandsOnItsCardAndFillsItsHeight) {
    for (glm::vec3 eye : {glm::vec3(0), glm::vec3(3, 1, -2)}) {
        camera->node().SetPosition(eye);
        Frame();
        const Rect r = card->ScreenRect();
        Node& figure = place->node();
        EXPECT_NEAR(glm::dot(figure.position() - eye, camera->node().forward()), 8, 1e-3f);
        const float s = figure.localScale().y;
        EXPECT_FLOAT_EQ(figure.localScale().x, s);  // one extent given: uniform
        glm::vec2 feet = Seen(figure.position() + glm::vec3(0, 0.5f * s, 0));
        glm::vec2 head = Seen(figure.position() + glm::vec3(0, 2.5f * s, 0));
        EXPECT_NEAR(feet.x, r.center().x, 0.5f);
        EXPECT_NEAR(feet.y, r.min.y, 0.5f);
        EXPECT_NEAR(head.y, r.max.y, 0.5f);
    }
}

TEST_F(PlaceInViewTest, TwoExtentsStretchABoxOverTheWidgetAndKeepItsDepth) {
    Node& board = place->node();
    board.SetLocalEuler({0, 0, 0});
    board.SetLocalScale({1, 1, 0.3f});
    place->widgetPoint = {0.5f, 0.5f};
    place->modelPoint = {0, 0, 0};
    place->fitWidth = place->fitHeight = 1;
    Frame();
    const Rect r = card->ScreenRect();
    const glm::vec3 c = board.position(), s = board.localScale();
    EXPECT_FLOAT_EQ(s.z, 0.3f);
    EXPECT_NEAR(Seen(c - glm::vec3(s.x / 2, 0, 0)).x, r.min.x, 0.5f);
    EXPECT_NEAR(Seen(c + glm::vec3(s.x / 2, 0, 0)).x, r.max.x, 0.5f);
    EXPECT_NEAR(Seen(c + glm::vec3(0, s.y / 2, 0)).y, r.max.y, 0.5f);

    place->widget = Ref<Widget>();  // nothing to follow: it stays put
    board.SetPosition({1, 2, 3});
    Frame();
    EXPECT_EQ(board.position(), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace ui_test
