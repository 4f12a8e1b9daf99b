// A canvas that follows its node puts its widgets where the camera sees the
// node: drawn, hit and laid out there, and not at all once the node is behind.
#include "engine/core/type_registry.h"
#include "engine/fx/mesh_renderer.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

struct Clicks : Component {
    int clicks = 0;
    void Clicked() { ++clicks; }
};

struct FollowCanvasTest : UiFixture {
    Camera* camera = nullptr;
    Node* target = nullptr;  // a 3D object
    Canvas* marks = nullptr;
    Image* icon = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        Node* cam = scene->CreateNode("Camera");
        camera = cam->AddComponent<Camera>();
        camera->fieldOfView =
            90;  // tan 45° = 1: a point at depth d and height d sits on the top edge
        target = scene->CreateNode("Character");
        target->SetPosition({0, 0, 10});
        Node* m = scene->CreateNode("Marks", target);
        m->SetLocalPosition({0, 5, 0});  // above the head: half way up the screen's upper half
        marks = m->AddComponent<Canvas>();
        marks->followNode = true;
        icon = Add<Image>("Lock", m, {40, 40});
        icon->node().SetLocalPosition({0, 30, 0});  // 30 reference pixels above the point
    }
};

TEST_F(FollowCanvasTest, WidgetsSitWhereTheCameraSeesTheNode) {
    // 960 x 540 screen, half a screen pixel per reference pixel; the point
    // (0, 5, 10) is at (480, 270 + 135): 30 reference pixels above is 15 more.
    ExpectRect(icon->ScreenRect(), {470, 410}, {490, 430});
    EXPECT_TRUE(marks->visible());

    // Off to the side: x = 480 + 480 * (10 / 10) / aspect (the fov is vertical).
    target->SetPosition({10, 0, 10});
    ExpectRect(icon->ScreenRect(), {740, 410}, {760, 430});

    camera->node().SetPosition({10, 0, 0});  // the camera moves too: centred again
    ExpectRect(icon->ScreenRect(), {470, 410}, {490, 430});

    canvas->followNode = false;  // an ordinary canvas stays the screen
    ExpectRect(canvas->ScreenRect(), {0, 0}, {960, 540});
}

TEST_F(FollowCanvasTest, AMarginKeepsItsWidgetsOnTheScreenNearAnEdge) {
    target->SetPosition({15, 0, 10});  // seen at x = 885, 75 pixels from the right edge
    ExpectRect(icon->ScreenRect(), {875, 410}, {895, 430});
    marks->followMargin = {200, 40};  // 100 and 20 screen pixels
    ExpectRect(icon->ScreenRect(), {850, 410}, {870, 430});
    target->SetPosition({0, 0, 10});  // well inside: it follows as before
    ExpectRect(icon->ScreenRect(), {470, 410}, {490, 430});
}

TEST_F(FollowCanvasTest, BehindTheCameraOrWithoutOneNothingShowsOrIsHit) {
    engine.registry.Register<Clicks>("Clicks").op("Clicked", &Clicks::Clicked);
    auto* counter = scene->CreateNode("Counter")->AddComponent<Clicks>();
    auto* button = Add<Button>("Button", &marks->node(), {40, 40});
    button->node().SetLocalPosition({0, 30, 0});
    button->onClick = {{Ref<Node>(&counter->node()), "Clicks.Clicked"}};
    Press({480, 420});
    Release();
    EXPECT_EQ(counter->clicks, 1) << "hit where it is drawn";

    target->SetPosition({0, 0, -10});
    EXPECT_FALSE(marks->visible());
    Press({480, 420});
    Release();
    Press({480, 135});  // where a point behind would wrongly project
    Release();
    EXPECT_EQ(counter->clicks, 1);

    target->SetPosition({0, 0, 10});
    camera->node().SetActive(false);
    EXPECT_FALSE(marks->visible()) << "no live camera";
    camera->node().SetActive(true);
    EXPECT_TRUE(marks->visible()) << "the camera is found again";
}

}  // namespace
}  // namespace ui_test
