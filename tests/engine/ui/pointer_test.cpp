#include "engine/core/type_registry.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

struct Menu : Component {
    int starts = 0;
    void StartGame() { ++starts; }
    void AddStarts(int n) { starts += n; }
};

struct PointerTest : UiFixture {
    Menu* menu = nullptr;
    Button* button = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        engine.registry.Register<Menu>("Menu")
            .op("StartGame", &Menu::StartGame)
            .op("AddStarts", &Menu::AddStarts);
        menu = scene->CreateNode("Menu")->AddComponent<Menu>();
        button = Add<Button>("Play", nullptr, {200, 100});  // screen (430,245)-(530,295)
        button->onClick = {{Ref<Node>(&menu->node()), "Menu.StartGame"}};
    }
};

TEST_F(PointerTest, PressThenReleaseOverTheButtonClicks) {
    Press({480, 270});
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(menu->starts, 0);
    // Still inside the button, which ends at (530, 295), so moving the finger a little does not
    // cancel the click.
    Drag({500, 280});
    Release();
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(menu->starts, 1);

    Press({480, 270});  // dragged off before the release: no click
    Drag({100, 100});
    Release();
    EXPECT_EQ(menu->starts, 1);

    Press({100, 100});  // pressed elsewhere, released over it: no click either
    Drag({480, 270});
    Release();
    EXPECT_EQ(menu->starts, 1);

    // Even a press and release right over the button must leave the count at 1.
    button->interactable = false;
    Press({480, 270});
    Release();
    EXPECT_EQ(menu->starts, 1);
}

TEST_F(PointerTest, TheTopmostWidgetGetsTheFinger) {
    // A label on the button passes the press to it.
    auto* label = Add<Text>("Label", &button->node(), {150, 50});
    Press({480, 270});
    Release();
    EXPECT_EQ(menu->starts, 1);

    // A panel drawn over the button (a later sibling) swallows the press.
    auto* panel = Add<Image>("Panel", nullptr, {1920, 1080});
    Press({480, 270});
    Release();
    EXPECT_EQ(menu->starts, 1);

    panel->raycastTarget = false;  // see-through to the pointer
    Press({480, 270});
    Release();
    EXPECT_EQ(menu->starts, 2);

    panel->raycastTarget = true;
    panel->node().SetActive(false);  // switched off widgets take nothing
    label->node().SetActive(false);
    Press({480, 270});
    Release();
    EXPECT_EQ(menu->starts, 3);
}

TEST_F(PointerTest, EnterOrSpaceClicksTheShownFocusedControlOnly) {
    for (Key k : {Key::Enter, Key::Space}) {
        engine.input.PressKey(k);
        Frame();
    }
    EXPECT_EQ(menu->starts, 2);
    Frame();
    EXPECT_EQ(menu->starts, 2) << "a held key clicks once";

    button->node().SetLocalPosition({2000, 0, 0});  // its window slid off the screen
    engine.input.PressKey(Key::Enter);
    Frame();
    EXPECT_EQ(menu->starts, 2) << "a control off the screen does not take the key";

    button->node().SetLocalPosition({0, 0, 0});
    button->node().SetActive(false);
    engine.input.PressKey(Key::Enter);
    Frame();
    EXPECT_EQ(menu->starts, 2) << "a hidden control does not take the key";
}

TEST_F(PointerTest, BadActionsAreLoggedAndTheRestStillRun) {
    Node* gone = scene->CreateNode("Gone");
    Node* plain = scene->CreateNode("Plain");
    // Five actions fail, each for a different reason, and the good one comes last, so it runs only
    // if no failure ends the list.
    button->onClick = {
        {Ref<Node>(gone), "Menu.StartGame"},     {Ref<Node>(&menu->node()), "Nothing.StartGame"},
        {Ref<Node>(&menu->node()), "Menu.Quit"}, {Ref<Node>(plain), "Menu.StartGame"},
        {Ref<Node>(&menu->node()), "StartGame"}, {Ref<Node>(&menu->node()), "Menu.StartGame"},
    };
    scene->Destroy(gone);
    Frame();
    // Cleared after the frame, so the five lines counted below come from the click alone.
    engine.log.Clear();
    button->Click();
    EXPECT_EQ(menu->starts, 1);
    ASSERT_EQ(engine.log.lines().size(), 5u);
    for (const char* why : {"target does not exist", "no such type", "no such operation",
                            "Plain has no Menu", "expected \"Type.Operation\""}) {
        SCOPED_TRACE(why);
        EXPECT_EQ(engine.log.Count(why), 1);
    }
    for (auto& l : engine.log.lines()) EXPECT_EQ(l.level, Log::Level::Error);
}

// An action can carry a whole number for an operation that takes one (an
// amount of gold); a number where none is taken, or none where one is, is an error.
TEST_F(PointerTest, AnActionsNumberGoesToAnOperationThatTakesOne) {
    Ref<Node> target(&menu->node());
    button->onClick = {{target, "Menu.AddStarts", 5},
                       {target, "Menu.StartGame", 2},
                       {target, "Menu.AddStarts", std::nullopt}};
    engine.log.Clear();
    button->Click();
    EXPECT_EQ(menu->starts, 5);
    EXPECT_EQ(engine.log.Count("no such operation taking a number"), 1);
    EXPECT_EQ(engine.log.Count("the type has no such operation"), 2);
}

struct JoystickTest : UiFixture {
    FloatingJoystick* stick = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        // The lower half of the screen; a ring of 480 reference pixels, at the
        // fixture's half scale and a quarter of it: a reach of 60 x 2 = 120 screen pixels.
        stick = Add<FloatingJoystick>("Joystick", nullptr, {0, 0}, {0, 0}, {1, 0.5f});
        stick->radius = 480;
        stick->handleRange = 0.5f;
        stick->deadZone = 0.1f;
    }
};

// The reach is 110 x 0.5 x 1 = 55 screen pixels, so a drag of 55 gives 1 and one of 27.5 gives
// 0.5. Widening the touch area by 1000 must change neither.
TEST_F(JoystickTest, ADragToTheRingsEdgeIsAFullPushHoweverWideTheArea) {
    stick->radius = 110;  // as drawn: 55 screen pixels at the fixture's half scale
    stick->handleRange = 1;
    for (float areaWidth : {0.0f, 1000.0f}) {
        SCOPED_TRACE(areaWidth);
        stick->size.x = areaWidth;  // the area is the lower half, wider still
        EXPECT_FLOAT_EQ(stick->reach(), 55);
        Press({300, 100});
        Drag({355, 100});
        EXPECT_NEAR(stick->Horizontal(), 1, 1e-4f);
        Drag({327.5f, 100});
        EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
        Release();
    }
}

TEST_F(JoystickTest, ValuesFollowTheFingerFromWhereItWentDown) {
    struct Case {
        glm::vec2 offset;
        float horizontal, vertical;
    };
    // Offsets are divided by the reach of 120. (6, 6) has a length of about 0.07, below the dead
    // zone of 0.1, while (90, 120) is 150 long and is cut to length 1 with its direction kept. 60
    // gives exactly 0.5, so values past the dead zone are not stretched.
    const Case cases[] = {
        {{60, 0}, 0.5f, 0},   {{-120, 0}, -1, 0},      {{600, 0}, 1, 0},  // clamped to the range
        {{6, 6}, 0, 0},                                                   // inside the dead zone
        {{0, -60}, 0, -0.5f}, {{90, 120}, 0.6f, 0.8f},  // beyond the range: scaled back to 1
    };
    Press({300, 100});
    EXPECT_TRUE(stick->active());
    EXPECT_EQ(stick->origin(), glm::vec2(300, 100));
    // These drags belong to one press, so each value must be measured from the origin and not from
    // the previous position.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        Drag(glm::vec2(300, 100) + c.offset);
        EXPECT_NEAR(stick->Horizontal(), c.horizontal, 1e-4f);
        EXPECT_NEAR(stick->Vertical(), c.vertical, 1e-4f);
    }
    Release();
    EXPECT_FALSE(stick->active());
    EXPECT_EQ(stick->Horizontal(), 0);

    // The area ends at half the screen's height, 270.
    Press({300, 400});  // above its area: not taken
    EXPECT_FALSE(stick->active());
    Release();
}

TEST_F(JoystickTest, SnapXKeepsOnlyClearSidewaysPushes) {
    stick->snapX = true;
    Press({300, 100});
    // A quarter push of 30 / 120 already snaps to a full 1.
    Drag({330, 100});
    EXPECT_EQ(stick->Horizontal(), 1);
    // The offset (-10, 60) leans about 9.5 degrees from the vertical, so it counts as no sideways
    // push.
    Drag({290, 160});  // mostly up: within 22.5 degrees of the vertical
    EXPECT_EQ(stick->Horizontal(), 0);
    // The offset (-50, 20) is about 68 degrees from the vertical, so it snaps to a full push left.
    Drag({250, 120});
    EXPECT_EQ(stick->Horizontal(), -1);
    Release();
}

TEST_F(JoystickTest, ASecondFingerDoesNotTakeOverAndTheScriptDrivesIt) {
    Press({300, 100}, 1);
    Press({600, 100}, 2);
    Drag({660, 100}, 2);
    // The first finger keeps the stick and has not moved, so the second finger's drag of 60 must
    // not show in the value.
    EXPECT_EQ(stick->origin(), glm::vec2(300, 100));
    EXPECT_EQ(stick->Horizontal(), 0);
    Release(1);
    Release(2);

    // The scripted input is picked up during a frame, while SetScripted below takes effect without
    // one.
    engine.input.stickScripted = true;
    engine.input.scriptedStick = -0.75f;
    Frame();
    EXPECT_FLOAT_EQ(stick->Horizontal(), -0.75f);
    stick->SetScripted(0.25f);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.25f);
}

// Needs no canvas or scene. Values outside the range are held at its ends, and the normalized
// value is the share of the range: 2.5 of 10 is 0.25.
TEST(Slider, ValueStaysInItsRange) {
    Slider s;
    s.minValue = 0;
    s.maxValue = 10;
    s.SetValue(12);
    EXPECT_EQ(s.value, 10);
    s.SetValue(-1);
    EXPECT_EQ(s.value, 0);
    s.SetValue(2.5f);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.25f);
}

}  // namespace
}  // namespace ui_test
