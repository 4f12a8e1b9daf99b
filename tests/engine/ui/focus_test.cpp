#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_router.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

// Every button presses into this list by its own name.
struct Presses : Component {
    std::vector<std::string> names;
};

// Reads the back key after the interface has had it, as the game's controllers do.
struct BackReader : Component {
    int seen = 0;
    void Update() override { seen += engine().input.GetKeyDown(Key::Escape); }
};

// A window of two rows on the canvas, in reference pixels from the centre
// (one is half a screen pixel): A B C over D E, and F below, to the right.
//   A(-400,200)  B(0,200)   C(400,200)
//   D(-400,-200) E(0,-200)
//                           F(400,-450)
// and a dialog (Yes, No) that opens over it.
struct FocusTest : UiFixture {
    Presses* presses = nullptr;
    Node* grid = nullptr;
    Node* dialog = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        auto type = engine.registry.Register<Presses>("Presses");
        for (const char* name : {"A", "B", "C", "D", "E", "F", "Yes", "No"})
            type.op(name,
                    std::function<void(Presses&)>([name](Presses& p) { p.names.push_back(name); }));
        presses = scene->CreateNode("Presses")->AddComponent<Presses>();
        grid = Window("Grid");
        for (auto [name, x, y] : {std::tuple{"A", -400, 200},
                                  {"B", 0, 200},
                                  {"C", 400, 200},
                                  {"D", -400, -200},
                                  {"E", 0, -200},
                                  {"F", 400, -450}})
            Control(name, grid, x, y);
        dialog = Window("Dialog");
        Control("Yes", dialog, -200, 0);
        Button* no = Control("No", dialog, 200, 0);
        no->submitOnEnter = true;  // the safe answer comes first
        no->pressOnBack = true;
        dialog->SetActive(false);
        Frame();
    }
    Node* Window(const char* name) {
        Node* n = &Add<Widget>(name, nullptr, {0, 0}, {0, 0}, {1, 1})->node();
        n->AddComponent<Animator>();
        return n;
    }
    Button* Control(const char* name, Node* window, float x, float y) {
        auto* b = Add<Button>(name, window, {200, 100});
        b->node().SetLocalPosition({x, y, 0});
        b->onClick = {{Ref<Node>(&presses->node()), std::string("Presses.") + name}};
        return b;
    }
    FocusNavigator& focus() { return scene->System<PointerRouter>().focus(); }
    std::string Focused() {
        Button* b = focus().focused();
        return b ? b->node().name : "";
    }
    void Tap(Key k) {
        engine.input.PressKey(k);
        Frame();
        engine.input.ReleaseKey(k);
    }
    void FocusOn(const std::string& name) {
        // By pointer: a press moves the focus where it lands.
        Button* b = scene->Find((grid->activeSelf() ? "Canvas/Grid/" : "Canvas/Dialog/") + name)
                        ->GetComponent<Button>();
        Press(b->ScreenRect().center());
        Release();
        presses->names.clear();
    }
};

struct Step {
    const char* from;
    Key key;
    const char* to;
};

class GridMoves : public FocusTest, public ::testing::WithParamInterface<Step> {};

// The arrows go to the nearest control that way, keeping to a row or a
// column before one off to a side, and stay put at an edge.
TEST_P(GridMoves, GoToTheNearestControlThatWay) {
    const Step& s = GetParam();
    FocusOn(s.from);
    ASSERT_EQ(Focused(), s.from);
    Tap(s.key);
    EXPECT_EQ(Focused(), s.to);
    EXPECT_TRUE(presses->names.empty()) << "a move presses nothing";
}

const char* KeyName(Key k) {
    switch (k) {
        case Key::Up:
            return "Up";
        case Key::Down:
            return "Down";
        case Key::Left:
            return "Left";
        default:
            return "Right";
    }
}

INSTANTIATE_TEST_SUITE_P(Layout, GridMoves,
                         ::testing::Values(Step{"A", Key::Right, "B"}, Step{"B", Key::Right, "C"},
                                           Step{"C", Key::Right, "C"}, Step{"A", Key::Left, "A"},
                                           Step{"A", Key::Down, "D"}, Step{"B", Key::Down, "E"},
                                           Step{"C", Key::Down, "F"}, Step{"D", Key::Right, "E"},
                                           Step{"E", Key::Right, "F"}, Step{"F", Key::Up, "C"},
                                           Step{"F", Key::Left, "E"}, Step{"D", Key::Up, "A"},
                                           Step{"E", Key::Up, "B"}),
                         [](const ::testing::TestParamInfo<Step>& step) {
                             return std::string(step.param.from) + KeyName(step.param.key) +
                                    step.param.to;
                         });

TEST_F(FocusTest, StartsOnTheFirstControlAndEnterOrSpacePressesTheFocusedOne) {
    EXPECT_EQ(Focused(), "A");
    EXPECT_TRUE(focus().focused()->focused()) << "the button knows, so it is drawn with a ring";
    Tap(Key::Right);
    Tap(Key::Enter);
    Tap(Key::Down);
    Tap(Key::Space);
    EXPECT_EQ(presses->names, (std::vector<std::string>{"B", "E"}));
    engine.input.PressKey(Key::Enter);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(presses->names.size(), 3u) << "a held key presses once";
}

TEST_F(FocusTest, ADialogOnTopKeepsTheFocusAndGivesItBackWhenItCloses) {
    FocusOn("E");
    dialog->SetActive(true);
    Frame();
    EXPECT_EQ(Focused(), "No") << "the dialog's safe answer";
    for (Key k : {Key::Up, Key::Down, Key::Right}) Tap(k);
    EXPECT_EQ(Focused(), "No") << "nothing beneath the dialog takes the focus";
    Tap(Key::Left);
    EXPECT_EQ(Focused(), "Yes");

    dialog->SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "E") << "the window beneath gets back the control it had";
    dialog->SetActive(true);
    Frame();
    EXPECT_EQ(Focused(), "No") << "a dialog that opens again starts afresh";
    EXPECT_TRUE(presses->names.empty());
}

TEST_F(FocusTest, TheBackKeyPressesTheWindowsBackControlAndIsUsedUp) {
    auto* reader = scene->CreateNode("Reader")->AddComponent<BackReader>();
    // The grid has no back control: the key goes on to whoever reads it next.
    Tap(Key::Escape);
    EXPECT_EQ(reader->seen, 1);
    EXPECT_TRUE(presses->names.empty());

    dialog->SetActive(true);
    Frame();
    Tap(Key::Left);  // the back control is pressed wherever the focus is
    Tap(Key::Escape);
    EXPECT_EQ(reader->seen, 1) << "used up by the dialog";
    EXPECT_EQ(presses->names, std::vector<std::string>{"No"});
}

TEST_F(FocusTest, HiddenOffScreenAndDisabledControlsNeverTakeIt) {
    FocusOn("B");
    auto button = [&](const char* name) {
        return scene->Find(std::string("Canvas/Grid/") + name)->GetComponent<Button>();
    };
    button("C")->node().SetActive(false);
    Tap(Key::Right);
    EXPECT_EQ(Focused(), "F") << "C is switched off: the next one that way";
    FocusOn("D");
    button("E")->interactable = false;
    Tap(Key::Right);
    EXPECT_EQ(Focused(), "B") << "E is not interactable: the next nearest that way";
    button("E")->interactable = true;

    button("F")->node().SetLocalPosition({4000, 0, 0});  // slid off the screen
    FocusOn("E");
    Tap(Key::Right);
    EXPECT_EQ(Focused(), "E") << "F is not on the screen";

    grid->SetActive(false);
    Frame();
    EXPECT_EQ(focus().focused(), nullptr);
    Tap(Key::Enter);
    EXPECT_TRUE(presses->names.empty());

    // Sliding in from the left, its right-hand controls show first; the
    // focus still starts where the layout starts.
    grid->SetLocalPosition({-1000, 0, 0});
    grid->SetActive(true);
    Frame();
    EXPECT_EQ(Focused(), "A");
}

}  // namespace
}  // namespace ui_test
