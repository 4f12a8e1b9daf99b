// The menu scene as tools/menu_scene.py writes it: every control wired to its
// operation, the roster in character order, and each character standing in
// its button on screens of several shapes.
#include <gmock/gmock.h>

#include "engine/anim/animator.h"
#include "engine/assets/model_import.h"
#include "engine/fx/mesh_renderer.h"
#include "game/menu/roster.h"
#include "tests/game/menu/menu_fixture.h"

namespace game::testing {
namespace {

// One expected binding. A null button marks a roster row: its path is then built from the
// character order, and its operation comes without the "MainMenu." prefix.
struct Wiring {
    const char* button;
    const char* operation;
};

TEST_F(MenuFixture, EveryControlCallsItsOperation) {
    StartMenu();
    std::vector<Wiring> wiring = {
        {"Canvas/Main Window/Panel/Play", "MainMenu.LoadLevel"},
        {"Canvas/Main Window/Panel/Characters", "MainMenu.EnableCharacterSelectionWindow"},
        {"Canvas/Main Window/Panel/Reset", "MainMenu.AskToResetLevels"},
        {"Canvas/Main Window/Panel/Privacy", "MainMenu.PP"},
        {"Canvas/Main Window/Panel/Quit", "MainMenu.QuitGame"},
        {"Canvas/Character Selection/Stage Side/Safe/Back", "MainMenu.GoBackToMainMenu"},
        {"Canvas/Character Selection/Stage Side/Safe/Unlock", "MainMenu.ToggleAcknowledgement"},
        {"Canvas/Unlock Dialog/Confirm", "MainMenu.Unlock"},
        {"Canvas/Unlock Dialog/Cancel", "MainMenu.ToggleAcknowledgement"},
        {"Canvas/Gold Short/Close", "MainMenu.PopUpClose"},
        {"Canvas/Unlocked/Close", "MainMenu.PopUpClose"},
        {"Canvas/Reset Dialog/Confirm", "MainMenu.ConfirmResetLevels"},
        {"Canvas/Reset Dialog/Cancel", "MainMenu.CancelResetLevels"},
        {"Canvas/Levels Reset/Close", "MainMenu.CloseLevelsResetMessage"},
    };
    // The roster's rows follow the fixed ones in character order, which the counter below relies
    // on. Only the pointer to the handler's text is kept, so that text has to be null-terminated
    // and outlive the loop.
    for (int c = 0; c < kCharacterCount; ++c)
        wiring.push_back({nullptr, kRoster[static_cast<size_t>(c)].handler.data()});
    int character = 0;
    for (auto& [path, operation] : wiring) {
        // The conditional runs only the side it picks, so the counter moves on roster rows alone:
        // the first null path becomes character 0, the next character 1.
        const std::string p =
            path ? path : "Canvas/Character Selection/" + std::string(CharacterKey(character++));
        const std::string op = path ? operation : "MainMenu." + std::string(operation);
        auto* button = Find(p).GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << p;
        // Exactly one action: with two, a press would also do something the table doesn't list,
        // and with none the index below would be out of range.
        ASSERT_EQ(button->onClick.size(), 1u) << p;
        EXPECT_EQ(button->onClick[0].operation, op) << p;
        EXPECT_EQ(button->onClick[0].target.get(), &menu().node()) << p;
    }
    // The settings window's controller is on the canvas.
    auto* settings = Find("Canvas/Main Window/Panel/Settings").GetComponent<engine::Button>();
    // Checked apart from the table, whose rows must all target the node that carries MainMenu.
    ASSERT_EQ(settings->onClick.size(), 1u);
    EXPECT_EQ(settings->onClick[0].operation, "SettingsMenu.OpenSettings");
    EXPECT_EQ(settings->onClick[0].target.get(), &Find("Canvas"));

    // Where each window's focus starts, and what the back key presses: PLAY,
    // the dialogs' safe answers and the pop-ups' OK; the roster's BACK.
    std::vector<std::string> first, back;
    // The true takes in switched-off nodes as well; the dialogs and pop-ups are off at this point
    // and would otherwise drop out of both lists.
    for (auto* b : engine.activeScene()->FindObjectsOfType<engine::Button>(true)) {
        if (b->submitOnEnter) first.push_back(b->node().Path());
        if (b->pressOnBack) back.push_back(b->node().Path());
    }
    EXPECT_THAT(first,
                ::testing::ElementsAre("Canvas/Main Window/Panel/Play",
                                       "Canvas/Unlock Dialog/Cancel", "Canvas/Gold Short/Close",
                                       "Canvas/Unlocked/Close", "Canvas/Reset Dialog/Cancel",
                                       "Canvas/Levels Reset/Close", "Canvas/Settings/Back"));
    // Settings is absent here although Escape closes it, and the main window is absent because it
    // has no step back; menu_keys_test.cpp covers both.
    EXPECT_THAT(back,
                ::testing::ElementsAre("Canvas/Character Selection/Stage Side/Safe/Back",
                                       "Canvas/Unlock Dialog/Cancel", "Canvas/Gold Short/Close",
                                       "Canvas/Unlocked/Close", "Canvas/Reset Dialog/Cancel",
                                       "Canvas/Levels Reset/Close"));
}

TEST_F(MenuFixture, TheRosterIsInCharacterOrderWithPricesFromZeroForTheRepairer) {
    StartMenu();
    ASSERT_EQ(menu().allModels.size(), static_cast<size_t>(kCharacterCount));
    ASSERT_EQ(menu().modelsToSpawn.size(), static_cast<size_t>(kCharacterCount));
    std::vector<int> prices;
    for (int c = 0; c < kCharacterCount; ++c) {
        EXPECT_EQ(Presenter(c).node().name, CharacterKey(c));
        EXPECT_EQ(menu().modelsToSpawn[static_cast<size_t>(c)]->name, CharacterKey(c));
        prices.push_back(Presenter(c).costToUnlock);
        // What the price label says is what the unlock costs.
        EXPECT_EQ(
            Presenter(c).locker->node().Find("Price/Amount")->GetComponent<engine::Text>()->text,
            std::to_string(Presenter(c).costToUnlock));
    }
    // 11 is the Repairer's number, the character a first launch races with. Checked before the
    // sort, which loses the character order.
    EXPECT_EQ(prices[11], 0);
    std::sort(prices.begin(), prices.end());
    EXPECT_EQ(std::adjacent_find(prices.begin(), prices.end()), prices.end()) << "one price each";
    EXPECT_GE(prices.back(), 2000);
    EXPECT_LE(prices.back(), 4000);
    // With the Repairer's zero in front, prices[1] is the cheapest character that has to be paid
    // for; the bound works out at 398 + 99 = 497 gold.
    EXPECT_LE(prices[1], 2 * 199 + 99) << "the first unlock takes a few races";
}

// Wide and tall screens, from the smallest window to a long phone.
const auto kScreens = ::testing::Values(engine::Screen{1280, 720}, engine::Screen{1280, 800},
                                        engine::Screen{2400, 1080}, engine::Screen{640, 360},
                                        engine::Screen{720, 1280}, engine::Screen{1080, 2340},
                                        engine::Screen{800, 1280});
// Names each case after its size, such as 1280x720. GoogleTest accepts only letters, digits and
// underscores here and wants no two names alike, so kScreens must not list a size twice.
std::string ScreenName(const ::testing::TestParamInfo<engine::Screen>& row) {
    return std::to_string(row.param.width) + "x" + std::to_string(row.param.height);
}

class RosterLayout : public MenuFixture, public ::testing::WithParamInterface<engine::Screen> {};

// Where the camera sees a node, in screen pixels.
glm::vec2 OnScreen(engine::Engine& e, const engine::Node& n) {
    // Starts outside the screen, so a conversion that fails and leaves the point alone can't pass
    // for a point on the screen.
    glm::vec2 p(-1);
    auto* camera = e.activeScene()->FindObjectOfType<engine::Camera>();
    EXPECT_TRUE(camera->WorldToScreenPoint(
        n.position(), {static_cast<float>(e.screen.width), static_cast<float>(e.screen.height)},
        p));
    return p;
}

TEST_P(RosterLayout, EachCharacterStandsInItsButtonAndTheMainWindowHidesThem) {
    engine.screen = GetParam();
    StartMenuAndMarkTheRoster();
    // Taken as a copy while the main window is at rest. The press below slides the window away,
    // and the later checks need the place it covers when it is open.
    engine::Rect panel =
        Find("Canvas/Main Window/Panel").GetComponent<engine::Image>()->ScreenRect();
    Press("Canvas/Main Window/Panel/Characters");
    Seconds(0.5f);  // slid in
    const engine::Rect screen{
        {0, 0}, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
    for (int c = 0; c < kCharacterCount; ++c) {
        const std::string key(CharacterKey(c));
        engine::Rect cell =
            Find("Canvas/Character Selection/" + key).GetComponent<engine::Button>()->ScreenRect();
        // On a new store each character but 11 is still locked, so the lock is measured for those
        // and the banner for the Repairer.
        ChangeAnimator& p = Presenter(c);
        // The lock and its price, or the banner.
        engine::Rect mark = c == 11 ? p.unlockedBanner->GetComponent<engine::Image>()->ScreenRect()
                                    : p.locker->ScreenRect();
        engine::Rect price =
            c == 11 ? mark
                    : p.locker->node().Find("Price")->GetComponent<engine::Image>()->ScreenRect();
        // Head and body stand for the model; for the mark and the price two opposite corners are
        // enough, since an upright rectangle lies inside another when its min and max do.
        for (glm::vec2 point :
             {OnScreen(engine, *engine::FindNodeNamed(p.node(), "head")),
              OnScreen(engine, *p.node().Find("body")), mark.min, mark.max, price.min, price.max}) {
            EXPECT_TRUE(cell.Contains(point)) << key << " at " << point.x << ", " << point.y;
            EXPECT_TRUE(panel.Contains(point)) << key << " shows beside the main window";
        }
        EXPECT_TRUE(screen.Contains(cell.min) && screen.Contains(cell.max)) << key;
    }
    // The spawn location must be clear of the panel for the opposite reason to the roster: the
    // chosen model has to be seen while the main window is open.
    glm::vec2 stage = OnScreen(engine, *menu().spawnLocation);
    EXPECT_FALSE(panel.Contains(stage)) << "the chosen character stands beside the main window";
    EXPECT_TRUE(screen.Contains(stage));
}

INSTANTIATE_TEST_SUITE_P(Screens, RosterLayout, kScreens, ScreenName);

// Strict comparisons: rectangles that only share an edge don't overlap. With a spanning x 0 to 10
// and b 10 to 20, b.min.x < a.max.x is 10 < 10, so the result is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class DialogLayout : public MenuFixture, public ::testing::WithParamInterface<engine::Screen> {
  public:
    // The dialog, once grown in, dims the whole screen before its panel (so
    // everything behind is dimmed and its taps blocked), and the panel leaves
    // every text of the window it opened over in the clear.
    void ExpectDimmedAndClear(const std::string& dialog, const std::string& behind) {
        SCOPED_TRACE(dialog);
        // 24 frames, enough for the growing to end; measured earlier, the panel would still be
        // smaller than its final size and could pass by mistake.
        Seconds(0.4f);
        engine::Node& window = Find(dialog);
        ASSERT_TRUE(window.activeInHierarchy());
        const engine::Node* dimNode = window.Find("Dim");
        const engine::Node* panelNode = window.Find("Panel");
        ASSERT_TRUE(dimNode && panelNode) << "a dim behind a panel";
        const auto* dim = dimNode->GetComponent<engine::Image>();
        const engine::Rect panel = panelNode->GetComponent<engine::Image>()->ScreenRect();
        const engine::Rect screen{
            {0, 0},
            {static_cast<float>(engine.screen.width), static_cast<float>(engine.screen.height)}};
        EXPECT_TRUE(dim->ScreenRect().Contains(screen.min) &&
                    dim->ScreenRect().Contains(screen.max));
        EXPECT_GT(dim->color.a, 0.4f);
        EXPECT_TRUE(dim->raycastTarget);
        EXPECT_TRUE(screen.Contains(panel.min) && screen.Contains(panel.max));
        // The texts under Canvas/Safe are gathered along with those of the window behind, as a
        // panel could cover either. Inactive nodes are left out.
        std::vector<engine::Text*> texts;
        for (const char* root : {behind.c_str(), "Canvas/Safe"})
            Find(root).GetComponentsInChildren<engine::Text>(texts, false);
        for (const engine::Text* text : texts) {
            // Texts that show nothing or lie wholly off the screen can't be covered, so they don't
            // count.
            if (text->text.empty() || !Overlap(text->ScreenRect(), screen)) continue;
            EXPECT_FALSE(Overlap(text->ScreenRect(), panel)) << text->node().Path();
        }
    }
};

// One walk through the menu opens the five dialogs in an order a player could meet them, each from
// the state the last one left.
TEST_P(DialogLayout, EveryDialogDimsTheMenuAndStandsClearOfItsTexts) {
    engine.screen = GetParam();
    StartMenuAndMarkTheRoster();
    menu().AskToResetLevels();
    ExpectDimmedAndClear("Canvas/Reset Dialog", "Canvas/Main Window");
    menu().ConfirmResetLevels();
    ExpectDimmedAndClear("Canvas/Levels Reset", "Canvas/Main Window");
    menu().CloseLevelsResetMessage();

    Press("Canvas/Main Window/Panel/Characters");
    PressCharacter(3);
    Seconds(0.5f);  // slid in
    menu().ToggleAcknowledgement();
    ExpectDimmedAndClear("Canvas/Unlock Dialog", "Canvas/Character Selection");
    menu().Unlock();  // no gold yet
    ExpectDimmedAndClear("Canvas/Gold Short", "Canvas/Character Selection");
    Seconds(2);
    // More than the 4000 that the roster test allows as the highest price, so the second attempt
    // succeeds whatever this character costs.
    menu().AddGold(5000);
    menu().ToggleAcknowledgement();
    Seconds(0.4f);
    menu().Unlock();
    ExpectDimmedAndClear("Canvas/Unlocked", "Canvas/Character Selection");
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogLayout, kScreens, ScreenName);

// Reads positions and scales instead of trigger counts, so it fails when the animation data is
// wrong even if the code fires the right triggers.
TEST_F(MenuFixture, TheWindowsSlideAndThePopUpsGrowAsData) {
    StartMenu();
    engine::Node& main = Find("Canvas/Main Window");
    engine::Node& roster = Find("Canvas/Character Selection");
    EXPECT_GT(roster.localPosition().x, 2000) << "the roster's controls start off the screen";
    Press("Canvas/Main Window/Panel/Characters");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(roster.localPosition().x, 0);
    EXPECT_GT(main.localPosition().x, 2000);
    Press("Canvas/Character Selection/Stage Side/Safe/Back");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(main.localPosition().x, 0);
    EXPECT_GT(roster.localPosition().x, 2000);

    for (const char* popUp : {"Canvas/Unlock Dialog", "Canvas/Gold Short", "Canvas/Unlocked"}) {
        engine::Node& window = Find(popUp);
        EXPECT_FALSE(window.activeSelf()) << popUp;
        window.SetActive(true);
        window.GetComponent<engine::Animator>()->SetTrigger("In");
        // Two frames are enough for the trigger to take effect but too few for the growth to
        // finish, which catches a pop-up that appears at full size.
        Frames(2);
        EXPECT_LT(window.localScale().x, 1) << popUp << " grows in";
        Seconds(0.3f);
        EXPECT_FLOAT_EQ(window.localScale().x, 1) << popUp;
        window.GetComponent<engine::Animator>()->SetTrigger("Out");
        Seconds(0.25f);
        EXPECT_FLOAT_EQ(window.localScale().x, 0) << popUp << " shrinks out";
    }
}

}  // namespace
}  // namespace game::testing
