// The real menu scene driven by keys alone: the focus walks each window as
// it is laid out, and the back key goes one step back from each.
#include "engine/anim/animator.h"
#include "engine/ui/pointer_router.h"
#include "game/settings/settings_menu.h"
#include "tests/game/menu/menu_fixture.h"

namespace game::testing {
namespace {

using engine::Key;

const std::string kPanel = "Canvas/Main Window/Panel/";
const std::string kRosterWindow = "Canvas/Character Selection/";
const std::string kSafe = "Canvas/Character Selection/Stage Side/Safe/";
const std::string kSettings = "Canvas/Settings/";

struct MenuKeys : MenuFixture {
    void SetUp() override {
        MenuFixture::SetUp();
        StartMenuAndMarkTheRoster();
    }
    void Tap(Key k) {
        engine.input.PressKey(k);
        Frames(1);
        engine.input.ReleaseKey(k);
        Seconds(0.5f);  // windows slide and pop in
    }
    std::string Focused() {
        engine::Button* b = engine.activeScene()->System<engine::PointerRouter>().focus().focused();
        return b ? b->node().Path() : "nothing";
    }
    // Puts the focus on a control the way a finger would: pressing it moves
    // the focus there (and presses it, so only for controls that stay).
    void FocusByPointer(const std::string& path) {
        auto* b = Find(path).GetComponent<engine::Button>();
        const glm::vec2 at = b->ScreenRect().center();
        engine.input.PressPointer(0, at);
        Frames(1);
        engine.input.ReleasePointer(0);
        Frames(1);
    }
    void OpenRoster() {
        Tap(Key::Down);
        ASSERT_EQ(Focused(), kPanel + "Characters");
        Tap(Key::Enter);
    }
};

// Arrow keys from where a window's focus starts (U, D, L, R), and where they lead.
struct Walk {
    const char* screen;  // "menu", "roster" or "settings"
    const char* keys;
    const char* to;
};

std::string PathOn(const std::string& screen, const std::string& name) {
    if (screen == "menu") return kPanel + name;
    if (screen == "settings") return kSettings + name;
    return (name == "Back" || name == "Unlock" ? kSafe : kRosterWindow) + name;
}

class MenuWalks : public MenuKeys, public ::testing::WithParamInterface<Walk> {};

TEST_P(MenuWalks, FollowTheLayout) {
    const Walk& w = GetParam();
    const std::string screen = w.screen;
    if (screen == "roster") OpenRoster();
    if (screen == "settings") {
        Press(kPanel + "Settings");
        Seconds(0.5f);
    }
    for (const char* k = w.keys; *k; ++k)
        Tap(*k == 'U' ? Key::Up : *k == 'D' ? Key::Down : *k == 'L' ? Key::Left : Key::Right);
    EXPECT_EQ(Focused(), PathOn(screen, w.to));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MenuWalks,
    ::testing::Values(
        // The main window, from PLAY: PLAY and CHARACTERS in a column, four
        // small buttons in a grid under them.
        Walk{"menu", "U", "Play"}, Walk{"menu", "D", "Characters"}, Walk{"menu", "DU", "Play"},
        Walk{"menu", "DD", "Settings"}, Walk{"menu", "DDR", "Reset"}, Walk{"menu", "DDRD", "Quit"},
        Walk{"menu", "DDRDL", "Privacy"}, Walk{"menu", "DDRDLU", "Settings"},
        Walk{"menu", "DDUU", "Play"},
        // The roster, from the Amazon: three shelves of six (the last of
        // five), BACK to their side.
        Walk{"roster", "R", "Baseball"}, Walk{"roster", "D", "Footballer"},
        Walk{"roster", "RRRRR", "FlatyBoss"}, Walk{"roster", "RRRRRR", "FlatyBoss"},
        Walk{"roster", "RRRRRD", "Repairer"}, Walk{"roster", "RRRRRDD", "Volleyball"},
        Walk{"roster", "DD", "Roller"}, Walk{"roster", "DDU", "Footballer"},
        Walk{"roster", "L", "Back"}, Walk{"roster", "LR", "Amazon"},
        // Settings, from BACK: a row of picture qualities above it, the dead
        // zone's two steps, then the column of switches.
        Walk{"settings", "U", "Medium Quality"}, Walk{"settings", "UL", "Low Quality"},
        Walk{"settings", "UR", "High Quality"}, Walk{"settings", "UU", "Less Dead Zone"},
        Walk{"settings", "UUR", "More Dead Zone"}, Walk{"settings", "UUU", "Ghost"},
        Walk{"settings", "UUUU", "Vibration"}, Walk{"settings", "UUUUU", "Sound Effects"},
        Walk{"settings", "UUUUUU", "Music"}, Walk{"settings", "UUUUUUD", "Sound Effects"},
        Walk{"settings", "D", "Back"}),
    [](const ::testing::TestParamInfo<Walk>& walk) {
        std::string name = std::string(walk.param.screen) + "_" +
                           (*walk.param.keys ? walk.param.keys : "none") + "_" + walk.param.to;
        std::erase(name, ' ');
        return name;
    });

TEST_F(MenuKeys, EachWindowStartsOnItsFirstOrMainControl) {
    EXPECT_EQ(Focused(), kPanel + "Play");
    OpenRoster();
    EXPECT_EQ(Focused(), kRosterWindow + "Amazon");
    Tap(Key::Escape);
    EXPECT_EQ(Focused(), kPanel + "Characters") << "the menu gets back the control it had";
    Press(kPanel + "Settings");
    Seconds(0.5f);
    EXPECT_EQ(Focused(), kSettings + "Back");
}

// Escape, a pad's B or a phone's back button: one step back from each screen.
TEST_F(MenuKeys, TheBackKeyGoesOneStepBackFromEachScreen) {
    engine.store().SetInt("Gold", 100);
    OpenRoster();
    Tap(Key::Right);  // Baseball, locked: UNLOCK shows
    Tap(Key::Enter);
    ASSERT_TRUE(Shown(kSafe + "Unlock"));
    FocusByPointer(kSafe + "Unlock");  // opens the dialog
    ASSERT_TRUE(Shown("Canvas/Unlock Dialog"));
    EXPECT_EQ(Focused(), "Canvas/Unlock Dialog/Cancel") << "the safe answer first";

    Tap(Key::Escape);  // dialog -> roster
    EXPECT_FALSE(Shown("Canvas/Unlock Dialog"));
    EXPECT_EQ(Focused(), kSafe + "Unlock");
    EXPECT_EQ(engine.store().GetInt("Gold"), 100);

    Tap(Key::Enter);  // the dialog again, then YES with too little gold: the pop-up
    Tap(Key::Left);
    Tap(Key::Enter);
    ASSERT_TRUE(Shown("Canvas/Gold Short"));
    Tap(Key::Escape);  // pop-up -> roster
    EXPECT_FALSE(Shown("Canvas/Gold Short"));

    Tap(Key::Escape);  // roster -> menu
    EXPECT_EQ(menu().mainMenuWindow->TriggerCount("MoveIn"), 1);
    EXPECT_EQ(Focused(), kPanel + "Characters");
    Tap(Key::Escape);
    EXPECT_EQ(engine.activeSceneIndex(), 0) << "the menu has no step back";

    Tap(Key::Down);  // settings -> where it was opened
    Tap(Key::Enter);
    ASSERT_TRUE(engine.activeScene()->FindObjectOfType<SettingsMenu>(true)->open());
    Tap(Key::Escape);
    EXPECT_FALSE(engine.activeScene()->FindObjectOfType<SettingsMenu>(true)->open());
    EXPECT_EQ(Focused(), kPanel + "Settings");

    Tap(Key::Right);  // RESET LEVELS, then back from its question: nothing reset
    store->writes.clear();
    Tap(Key::Enter);
    ASSERT_TRUE(Shown("Canvas/Reset Dialog"));
    Tap(Key::Escape);
    EXPECT_FALSE(Shown("Canvas/Reset Dialog"));
    EXPECT_TRUE(store->writes.empty());
    EXPECT_EQ(Focused(), kPanel + "Reset");
}

}  // namespace
}  // namespace game::testing
