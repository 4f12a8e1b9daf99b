// The menu's flow on the real menu scene: the first launch, play and reset,
// browsing, unlocking with gold, the dialog and the pop-ups.
#include "game/menu/main_menu.h"

#include <fmt/format.h>

#include <optional>

#include "engine/anim/animator.h"
#include "engine/app/app_services.h"
#include "game/common/saved_progress.h"
#include "game/settings/game_settings.h"
#include "tests/game/menu/menu_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// Each number is both a character's place in `allModels` and the value stored under
// "ChoosenCharacter", so the tests below use them either way. The expected writes spell them out
// as text, "ChoosenCharacter=11" and "ChoosenCharacter=3", and must change along with them.
constexpr int kBoxer = 3, kRepairer = 11;
// The trailing slash lets a child's name be appended directly. `kStageSide` is built from this
// string, so this one has to be defined first.
const std::string kWindow = "Canvas/Character Selection/";
// The back and unlock buttons sit in the stage's half of the window.
const std::string kStageSide = kWindow + "Stage Side/Safe/";

TEST_F(MenuFixture, FirstLaunchWritesTheDefaultsInOrderAndShowsTheRepairerWithNoGold) {
    StartMenu();
    // ElementsAre compares the whole recorded list in order, so an extra write, a missing one or a
    // swapped pair fails here. The 2 stored for the level is what makes Play load scene 2 at the
    // end of this test.
    EXPECT_THAT(store->writes, ElementsAre("ChoosenCharacter=11", "Repairer=True",
                                           "LevelProgression=2", "Gold=0"));
    EXPECT_EQ(menu().coinInfo->text, "0");
    EXPECT_FALSE(menu().unlockButton->activeSelf());
    EXPECT_THAT(OnStage(), ElementsAre("Repairer")) << "the placeholder made way for the copy";
    // The character's copy is read as the last child of the stage. Its "Selected" trigger must
    // have been set once, not again for each step of the start.
    EXPECT_EQ(menu()
                  .spawnLocation->child(menu().spawnLocation->childCount() - 1)
                  ->GetComponent<engine::Animator>()
                  ->TriggerCount("Selected"),
              1);
    EXPECT_TRUE(menu().loadingDone);

    // One presenter a frame: the first in the start's frame, before the defaults.
    EXPECT_EQ(Marks(0), "locked");
    EXPECT_EQ(Marks(1), "unmarked");
    // With presenter 0 marked in the start's frame, ten more frames mark presenters 1 to 10.
    // Presenter 11, the Repairer, is then the next in line and still unmarked.
    Frames(kRepairer - 1);
    EXPECT_EQ(Marks(kRepairer - 1), "locked");
    EXPECT_EQ(Marks(kRepairer), "unmarked");
    // This brings the total to `kCharacterCount` - 1 frames after the start's, which is just
    // enough for the last presenter at one a frame.
    Frames(kCharacterCount - kRepairer);
    for (int c = 0; c < kCharacterCount; ++c)
        EXPECT_EQ(Marks(c), c == kRepairer ? "unlocked" : "locked") << CharacterKey(c);

    Press("Canvas/Main Window/Panel/Play");
    EXPECT_EQ(engine.activeSceneIndex(), 2);
}

// The first presenter reads its flag in the start's own frame, before the
// defaults exist: were it the Repairer's, it would show locked.
TEST_F(MenuFixture, TheFirstPresenterIsMarkedBeforeTheDefaultsAreWritten) {
    // The scene is loaded directly because the swap has to land between the load and the first
    // frame. Once a frame has run, the first presenter is already marked.
    engine.LoadScene(0);
    std::swap(menu().allModels[0], menu().allModels[kRepairer]);
    // These frames give each presenter its turn with one to spare, so a "locked" mark below is a
    // final result and not one still waiting to be made.
    Frames(kCharacterCount + 1);
    EXPECT_EQ(engine.store().GetString("Repairer"), "True");
    EXPECT_EQ(Marks(kRepairer), "locked") << "marked before \"Repairer\" was written";
    EXPECT_EQ(Marks(0), "locked");
}

TEST_F(MenuFixture, ALaterLaunchLeavesTheStoredValuesAlone) {
    // The values are stored before the menu starts, since the launch is what decides whether
    // defaults are needed.
    engine::Store& s = engine.store();
    s.SetInt("Gold", 740);
    s.SetInt("LevelProgression", 5);
    s.SetInt("ChoosenCharacter", kBoxer);
    s.SetString("Repairer", "True");
    s.SetString("Boxer", "True");
    s.SetString("Clown", "true");  // only "True" unlocks
    // The store records the test's own writes too. Without this clear the six values above would
    // hide whether the launch wrote anything.
    store->writes.clear();
    StartMenuAndMarkTheRoster();
    EXPECT_TRUE(store->writes.empty());
    EXPECT_EQ(menu().coinInfo->text, "740");
    EXPECT_THAT(OnStage(), ElementsAre("Boxer"));
    EXPECT_EQ(Marks(kBoxer), "unlocked");
    EXPECT_EQ(Marks(4), "locked");
}

// RESET LEVELS asks first; NO writes nothing, YES writes the reset and says so.
TEST_F(MenuFixture, AResetAsksFirstThenMakesPlayLoadTheFirstRaceAndKeepsTheRest) {
    engine.store().SetInt("Gold", 300);
    engine.store().SetInt("LevelProgression", 4);
    StartMenu();
    auto text = [&](const char* path) { return Find(path).GetComponent<engine::Text>()->text; };
    // The label reads one less than the stored number, so 4 shows as "LEVEL 3". A stored 1 has no
    // such number and reads "TUTORIAL", as checked after the reset.
    EXPECT_EQ(text("Canvas/Main Window/Panel/Play/Level"), "LEVEL 3");
    store->writes.clear();
    Press("Canvas/Main Window/Panel/Reset");
    EXPECT_TRUE(Find("Canvas/Reset Dialog").activeSelf());
    Press("Canvas/Reset Dialog/Cancel");
    Frames(20);
    EXPECT_FALSE(Find("Canvas/Reset Dialog").activeSelf());
    EXPECT_TRUE(store->writes.empty()) << "NO resets nothing";

    Press("Canvas/Main Window/Panel/Reset");
    Press("Canvas/Reset Dialog/Confirm");
    // The reset may touch this one key only. Gold and the chosen character are read back at the
    // end to show that they outlive it.
    EXPECT_THAT(store->writes, ElementsAre("LevelProgression=1"));
    EXPECT_TRUE(Find("Canvas/Levels Reset").activeSelf()) << "it says the levels were reset";
    EXPECT_EQ(text("Canvas/Main Window/Panel/Play/Level"), "TUTORIAL");
    Frames(20);
    EXPECT_FALSE(Find("Canvas/Reset Dialog").activeSelf());
    Press("Canvas/Levels Reset/Close");
    Frames(20);
    EXPECT_FALSE(Find("Canvas/Levels Reset").activeSelf());
    Press("Canvas/Main Window/Panel/Play");
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(engine.store().GetInt("Gold"), 300);
    EXPECT_EQ(engine.store().GetInt("ChoosenCharacter"), kRepairer);
}

// One row of the table below: the number put in the store and the index of the scene that must be
// active one frame after LoadLevel.
struct LevelCase {
    std::optional<long long> stored;  // empty: no key
    int loaded;
};

// GoogleTest finds this function by the argument's type, so it has to stay in the namespace of
// `LevelCase`. With it a failing case prints as "stored -7, loads 1" instead of raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing") << ", loads "
        << c.loaded;
}

// `MenuFixture` already brings the test base class, so only the parameter interface is added.
// Deriving from TestWithParam as well would bring in that base a second time.
class MenuPlay : public MenuFixture, public ::testing::WithParamInterface<LevelCase> {};

// A stored level that names no authored race still plays a race: past the
// last one the game makes the level from its number, below the first the
// first one plays.
TEST_P(MenuPlay, LoadsTheRaceTheStoredLevelNamesAndLogsTheStoredNumber) {
    const auto [stored, loaded] = GetParam();
    StartMenu();
    // The number is stored after the start, over the default 2 that a first launch writes. The
    // case without a number keeps that default, which is why it expects scene 2 and a logged 2.
    // The cast means that a new case must fit an int.
    if (stored) engine.store().SetInt("LevelProgression", static_cast<int>(*stored));
    // Messages from the start could contain the same digits, so the log is emptied to leave only
    // what LoadLevel and the frame after it write.
    engine.log.Clear();
    menu().LoadLevel();
    EXPECT_EQ(engine.activeSceneIndex(), 0) << "the menu goes at the end of the frame";
    Frames(1);
    EXPECT_EQ(engine.activeSceneIndex(), loaded);
    // The log must hold the number as stored, not the scene it led to: for -7 the race loaded is
    // 1, but the line has to say -7.
    EXPECT_TRUE(engine.log.Contains(std::to_string(stored.value_or(2))));
    EXPECT_FALSE(MainMenu::Instance) << "the menu's controller went with its scene";
}

INSTANTIATE_TEST_SUITE_P(Levels, MenuPlay,
                         ::testing::Values(LevelCase{{}, 2}, LevelCase{2, 2}, LevelCase{1, 1},
                                           LevelCase{3, 3}, LevelCase{14, 14}, LevelCase{15, 15},
                                           LevelCase{0, 1}, LevelCase{-7, 1},
                                           LevelCase{1000000000, 1000000000}),
                         [](const auto& row) {
                             // Test names may hold only letters, digits and underscores, so the
                             // minus sign is spelled out: -7 becomes "Minus7", 15 becomes
                             // "Stored15" and the empty case "Missing".
                             if (!row.param.stored) return std::string("Missing");
                             long long s = *row.param.stored;
                             return s < 0 ? "Minus" + std::to_string(-s)
                                          : "Stored" + std::to_string(s);
                         });

// Opens the roster, browses the Boxer and confirms the unlock with `gold`.
struct UnlockTest : MenuFixture {
    // Holds 0 until BrowseBoxerAndConfirm reads the price from the Boxer's presenter, so a test
    // may use it only after that call.
    int price = 0;
    // The gold is given as a shortfall, so the tests hold at whatever price the scene sets: 0
    // means exactly enough, 1 means one short. A failed ASSERT returns from this helper only, and
    // the calling test goes on.
    void BrowseBoxerAndConfirm(int goldBelowPrice) {
        StartMenuAndMarkTheRoster();
        price = Presenter(kBoxer).costToUnlock;
        ASSERT_GT(price, 0);
        engine.store().SetInt("Gold", price - goldBelowPrice);
        Press("Canvas/Main Window/Panel/Characters");
        PressCharacter(kBoxer);
        EXPECT_TRUE(menu().unlockButton->activeSelf());
        Press(kStageSide + "Unlock");
        EXPECT_FALSE(menu().unlockButton->activeSelf()) << "hidden while the dialog is open";
        // Browsing the unseen Boxer has already written "Boxer=False". Clearing here leaves only
        // the writes caused by the confirm.
        store->writes.clear();
        Press("Canvas/Unlock Dialog/Confirm");
    }
};

TEST_F(UnlockTest, ExactlyEnoughGoldUnlocksChoosesAndLeavesNone) {
    BrowseBoxerAndConfirm(0);
    // The order is part of the check: the character is unlocked first, then the gold is taken,
    // then the choice is stored. The gold was set to the price itself, so nothing remains.
    EXPECT_THAT(store->writes, ElementsAre("Boxer=True", "Gold=0", "ChoosenCharacter=3"));
    EXPECT_EQ(menu().coinInfo->text, "0");
    EXPECT_EQ(Marks(kBoxer), "unlocked");
    EXPECT_FALSE(menu().unlockButton->activeSelf());
    EXPECT_TRUE(Shown("Canvas/Unlocked"));
    EXPECT_FALSE(Shown("Canvas/Gold Short"));
    EXPECT_EQ(menu().popUpMessage2Text->text, "You Have Unlocked The Boxer!");
    EXPECT_THAT(OnStage(), ElementsAre("Boxer"));
    Seconds(0.2f);
    EXPECT_FALSE(Shown("Canvas/Unlock Dialog")) << "the dialog closed";

    // A second confirm (a double tap while the dialog closes) buys nothing more.
    engine.store().SetInt("Gold", 5000);
    // The clear follows the SetInt because that write is recorded as well. With 5000 gold in the
    // store, a lack of gold cannot be what stops the second purchase.
    store->writes.clear();
    menu().Unlock();
    EXPECT_TRUE(store->writes.empty());
}

TEST_F(UnlockTest, OneGoldShortShowsThePopUpWritesNothingAndBringsTheButtonBack) {
    BrowseBoxerAndConfirm(1);
    EXPECT_TRUE(store->writes.empty());
    EXPECT_EQ(engine.store().GetInt("Gold"), price - 1);
    // This "False" comes from browsing, before the writes were cleared. The refused confirm adds
    // nothing to it.
    EXPECT_EQ(engine.store().GetString("Boxer"), "False");
    EXPECT_EQ(engine.store().GetInt("ChoosenCharacter"), kRepairer);
    EXPECT_EQ(Marks(kBoxer), "locked");
    EXPECT_TRUE(Shown("Canvas/Gold Short"));
    EXPECT_FALSE(Shown("Canvas/Unlocked"));
    EXPECT_TRUE(menu().unlockButton->activeSelf()) << "the player may try again";
}

TEST_F(UnlockTest, APopUpClosesItselfTwoSecondsLaterWithTheClick) {
    BrowseBoxerAndConfirm(1);
    auto& popUp = *Find("Canvas/Gold Short").GetComponent<engine::Animator>();
    const int clicks = Clicks();
    // The two waits straddle the two-second mark: at 1.9 s nothing has happened, and at 2.05 s the
    // close has been triggered. The window stays active while it animates out and is gone after
    // another 0.2 s.
    Seconds(1.9f);
    EXPECT_EQ(popUp.TriggerCount("Out"), 0);
    EXPECT_EQ(Clicks(), clicks);
    Seconds(0.15f);
    EXPECT_EQ(popUp.TriggerCount("Out"), 1);
    EXPECT_EQ(Clicks(), clicks + 1) << "the delayed close clicks too";
    EXPECT_TRUE(Shown("Canvas/Gold Short")) << "closing";
    Seconds(0.2f);
    EXPECT_FALSE(Shown("Canvas/Gold Short"));
}

TEST_F(UnlockTest, AClosePressedFirstLeavesTheDelayedCallNothingToClose) {
    BrowseBoxerAndConfirm(0);
    auto& popUp = *Find("Canvas/Unlocked").GetComponent<engine::Animator>();
    Seconds(0.5f);
    Press("Canvas/Unlocked/Close");
    Seconds(0.2f);
    EXPECT_FALSE(Shown("Canvas/Unlocked"));
    EXPECT_EQ(popUp.TriggerCount("Out"), 1);
    // The count is taken after the manual close so that its own click is left out. The waits add
    // up to 0.5 + 0.2 + 1.5 = 2.2 s, past the two seconds at which the delayed call runs.
    const int clicks = Clicks();
    Seconds(1.5f);  // the delayed call runs: it only clicks
    EXPECT_EQ(popUp.TriggerCount("Out"), 1);
    EXPECT_EQ(Clicks(), clicks + 1);
}

// `fanfares` is the expected number of plays, and it also tells whether the unlock succeeded:
// above 0 the test expects the unlocked pop-up, at 0 the one for too little gold.
struct FanfareCase {
    const char* name;
    int goldBelowPrice;
    bool effectsOff;
    int fanfares;
};

class UnlockFanfareTest : public UnlockTest, public ::testing::WithParamInterface<FanfareCase> {};

// The fanfare sounds as the unlocked pop-up shows and plays on past its
// close; a refused unlock has none; the sound-effects switch silences it.
TEST_P(UnlockFanfareTest, SoundsOnceAsTheUnlockedPopUpShows) {
    const FanfareCase& c = GetParam();
    // Switched as the settings window does: music always off, effects as the case says.
    engine.store().SetInt(GameSettings::kMusicKey, 0);
    engine.store().SetInt(GameSettings::kSoundEffectsKey, c.effectsOff ? 0 : 1);
    BrowseBoxerAndConfirm(c.goldBelowPrice);
    auto& fanfare = *Find("Unlock Fanfare").GetComponent<engine::AudioSource>();
    EXPECT_EQ(Plays(fanfare), c.fanfares);
    EXPECT_EQ(fanfare.isPlaying(), c.fanfares > 0);
    if (c.fanfares > 0) {
        // Turning effects off mutes the fanfare and does not skip it. The "EffectsOff" case still
        // expects one play and a playing source, but on a channel with volume 0.
        EXPECT_EQ(engine.mixer().Volume(fanfare.channel()) > 0, !c.effectsOff);
    }
    ASSERT_TRUE(Shown(c.fanfares ? "Canvas/Unlocked" : "Canvas/Gold Short"));
    // The wait covers the time the pop-up shows and the time it takes to close, plus 0.05 s so
    // that the check does not fall on the very frame of the change.
    Seconds(MainMenu::kPopUpShowTime + MainMenu::kWindowCloseWait + 0.05f);
    EXPECT_FALSE(Shown("Canvas/Unlocked"));
    EXPECT_EQ(fanfare.isPlaying(), c.fanfares > 0) << "the pop-up's close leaves it playing";
    EXPECT_EQ(Plays(fanfare), c.fanfares);
}

INSTANTIATE_TEST_SUITE_P(Unlocks, UnlockFanfareTest,
                         ::testing::Values(FanfareCase{"Unlocked", 0, false, 1},
                                           FanfareCase{"GoldShort", 1, false, 0},
                                           FanfareCase{"EffectsOff", 0, true, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MenuFixture, TheDialogAsksByTheTemplatesNameAndCancelClosesIt) {
    StartMenuAndMarkTheRoster();
    Press("Canvas/Main Window/Panel/Characters");
    // Number 7 is the Goalkeeper, as the question checked below shows.
    PressCharacter(7);
    Press(kStageSide + "Unlock");
    EXPECT_TRUE(Shown("Canvas/Unlock Dialog"));
    EXPECT_EQ(menu().unlockInfo->text, "Unlock Goalkeeper?");
    EXPECT_EQ(menu().acknowledgementAnimator->TriggerCount("In"), 1);

    Press("Canvas/Unlock Dialog/Cancel");
    EXPECT_TRUE(menu().unlockButton->activeSelf()) << "back at once";
    EXPECT_EQ(Find("Canvas/Unlock Dialog").GetComponent<engine::Animator>()->TriggerCount("Out"),
              1);
    EXPECT_TRUE(Shown("Canvas/Unlock Dialog")) << "closing for 0.2 s";
    Seconds(0.2f);
    EXPECT_FALSE(Shown("Canvas/Unlock Dialog"));
}

// Bound as operations that take an amount, for a scene's control or a script line.
TEST_F(MenuFixture, AddGoldAndRemoveGoldAreBoundOperationsTakingAnAmount) {
    StartMenu();
    const engine::TypeInfo* type = engine.registry.Find("MainMenu");
    // The rows build on each other, starting from the 0 gold of a first launch: 0 + 250 = 250,
    // then 250 - 100 = 150. Reordering them breaks the expected amounts.
    for (auto [op, amount, gold] : {std::tuple{"AddGold", 250, 250}, {"RemoveGold", 100, 150}}) {
        const auto* bound = type->numberOperation(op);
        ASSERT_NE(bound, nullptr) << op;
        (*bound)(menu(), amount);
        EXPECT_EQ(engine.store().GetInt("Gold"), gold) << op;
        EXPECT_EQ(menu().coinInfo->text, std::to_string(gold)) << op;
    }
}

// The question says before YES what the character costs, what there is and
// whether it is enough.
TEST_F(MenuFixture, TheDialogGivesThePriceAndTheGoldAndSaysWhenItIsTooLittle) {
    StartMenuAndMarkTheRoster();
    const int price = Presenter(kBoxer).costToUnlock;
    // The two rows sit on either side of the limit. Gold equal to the price gives one line, and
    // one less adds the second line, whose amount is the price minus the gold, here 1.
    for (auto [gold, details] :
         {std::pair{price, fmt::format("Price: {} gold    You have: {} gold", price, price)},
          {price - 1, fmt::format("Price: {} gold    You have: {} gold\nNot enough gold: win "
                                  "races to earn 1 more.",
                                  price, price - 1)}}) {
        engine.store().SetInt("Gold", gold);
        Press("Canvas/Main Window/Panel/Characters");
        PressCharacter(kBoxer);
        Press(kStageSide + "Unlock");
        EXPECT_EQ(menu().unlockDetails->text, details);
        Press("Canvas/Unlock Dialog/Cancel");
        // The dialog takes 0.2 s to close, so this wait lets it finish before the next row opens
        // it again.
        Seconds(0.3f);
    }
}

TEST_F(MenuFixture, BrowsingStoresFalseForAnUnseenCharacterAndChoosesAnUnlockedOne) {
    StartMenuAndMarkTheRoster();
    Press("Canvas/Main Window/Panel/Characters");
    store->writes.clear();
    PressCharacter(kBoxer);
    // Trying on a locked character stores only its own flag. "ChoosenCharacter" is not written, so
    // the race keeps the earlier choice.
    EXPECT_THAT(store->writes, ElementsAre("Boxer=False"));
    EXPECT_TRUE(menu().unlockButton->activeSelf());
    EXPECT_EQ(menu().currentlySelectedModel, MainMenu::ModelIDs::boxer);
    EXPECT_THAT(OnStage(), ElementsAre("Boxer"));

    store->writes.clear();
    PressCharacter(kBoxer);  // known now, still locked: nothing written
    EXPECT_TRUE(store->writes.empty());
    EXPECT_TRUE(menu().unlockButton->activeSelf());

    PressCharacter(kRepairer);
    // No clear is needed before this press, because the list was just shown to be empty.
    EXPECT_THAT(store->writes, ElementsAre("ChoosenCharacter=11"));
    EXPECT_FALSE(menu().unlockButton->activeSelf());
    EXPECT_THAT(OnStage(), ElementsAre("Repairer"));
}

// `key` is used twice: as the name of the stored flag and as the name of the model expected on the
// stage.
struct KeyCase {
    const char* handler;
    const char* key;
    MainMenu::ModelIDs character;
};

class BrowseKeys : public MenuFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(BrowseKeys, EachHandlerReadsAndWritesItsOwnKey) {
    const auto [handler, key, character] = GetParam();
    StartMenuAndMarkTheRoster();
    // The handler is looked up by its registered name, the way a scene's button reaches it, so a
    // missing or misspelled binding fails here too.
    const auto* op = engine.registry.Find("MainMenu")->operation(handler);
    ASSERT_NE(op, nullptr);
    store->writes.clear();
    (*op)(menu());
    EXPECT_THAT(store->writes, ElementsAre(std::string(key) + "=False"));
    EXPECT_EQ(menu().currentlySelectedModel, character);
    EXPECT_THAT(OnStage(), ElementsAre(key));

    // With the flag set, the same handler takes its other path and stores the choice. What is
    // saved is the enumerator's number, so renumbering `ModelIDs` would change the meaning of
    // existing saves.
    engine.store().SetString(key, "True");
    store->writes.clear();
    (*op)(menu());
    EXPECT_THAT(store->writes,
                ElementsAre("ChoosenCharacter=" + std::to_string(static_cast<int>(character))));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BrowseKeys,
    ::testing::Values(KeyCase{"ChangeToGoalKeeper", "Goalkeeper", MainMenu::ModelIDs::goalkeeper},
                      KeyCase{"ChangeToBioHaz", "BioHaz", MainMenu::ModelIDs::bioHazzard},
                      KeyCase{"ChangeToVolleyBall", "Volleyball", MainMenu::ModelIDs::volley}),
    [](const auto& row) { return std::string(row.param.key); });

// The stage shows the character that races: a locked one tried on leaves it
// when the roster does.
TEST_F(MenuFixture, BrowsingALockedCharacterThenGoingBackPutsTheChosenOneBackOnStage) {
    StartMenuAndMarkTheRoster();
    Press("Canvas/Main Window/Panel/Characters");
    PressCharacter(kBoxer);
    EXPECT_THAT(OnStage(), ElementsAre("Boxer"));
    Press(kStageSide + "Back");
    Frames(1);
    EXPECT_EQ(menu().mainMenuWindow->TriggerCount("MoveIn"), 1);
    EXPECT_EQ(menu().CharacterSelectionWindow->TriggerCount("MoveOut"), 1);
    EXPECT_THAT(OnStage(), ElementsAre("Repairer"));
    EXPECT_EQ(engine.store().GetInt("ChoosenCharacter"), kRepairer) << "the race still uses it";

    // Opening the roster again must start from the stored choice and not from the Boxer, the last
    // one tried on.
    Press("Canvas/Main Window/Panel/Characters");  // the chosen character again
    EXPECT_THAT(OnStage(), ElementsAre("Repairer"));
}

TEST_F(MenuFixture, TwoBrowsesInOneFrameLeaveOneModelOnTheStage) {
    StartMenuAndMarkTheRoster();
    // Browse is called directly so that both calls surely fall in one frame. The second has to
    // replace the Boxer before any frame has run.
    menu().Browse(MainMenu::ModelIDs::boxer);
    menu().Browse(MainMenu::ModelIDs::clown);
    Frames(1);
    EXPECT_THAT(OnStage(), ElementsAre("Clown"));
}

class StoredCharacterOutOfRange : public MenuFixture, public ::testing::WithParamInterface<int> {};

// The menu shows what the race would race with, not a model past the table.
TEST_P(StoredCharacterOutOfRange, ShowsTheCharacterTheRaceUses) {
    engine.store().SetInt("ChoosenCharacter", GetParam());
    StartMenu();
    // The expected character comes from the same function that bounds the stored number for the
    // race, so menu and race are held to one rule and no fallback is written down here.
    const int raced = progress::ChoosenModelIndex(engine.store(), kCharacterCount);
    EXPECT_THAT(OnStage(), ElementsAre(std::string(CharacterKey(raced))));
    Press("Canvas/Main Window/Panel/Characters");
    EXPECT_THAT(OnStage(), ElementsAre(std::string(CharacterKey(raced))));
    // The number is bounded when it is read. Neither the start nor opening the roster may write
    // the corrected one back.
    EXPECT_EQ(engine.store().GetInt("ChoosenCharacter"), GetParam()) << "the stored value stays";
}

INSTANTIATE_TEST_SUITE_P(Numbers, StoredCharacterOutOfRange, ::testing::Values(-1, 17, 1000),
                         [](const auto& row) {
                             // -1 becomes "Minus1" because a test name cannot hold the sign.
                             int n = row.param;
                             return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n);
                         });

TEST_F(MenuFixture, PrivacyPolicyOpensOnlyAWebAddressAndQuitEndsTheApp) {
    StartMenu();
    Press("Canvas/Main Window/Panel/Privacy");
    EXPECT_EQ(engine.app().lastOpenedURL(), engine.settings.Get("privacyPolicyURL"));
    EXPECT_EQ(engine.app().lastOpenedURL().rfind("https://", 0), 0u);

    engine.settings.Set("privacyPolicyURL", "file:///etc/passwd");
    menu().PP();
    EXPECT_NE(engine.app().lastOpenedURL(), "file:///etc/passwd");

    // Checked before the press, so the request seen afterwards can only come from the Quit button.
    EXPECT_FALSE(engine.app().quitRequested());
    Press("Canvas/Main Window/Panel/Quit");
    EXPECT_TRUE(engine.app().quitRequested());
}

TEST_F(MenuFixture, AddAndRemoveGoldRefreshTheLabel) {
    StartMenu();
    // A first launch leaves 0 gold, so the label goes to 120 and then to 120 - 20 = 100. The store
    // is read as well, to show that the label and the saved amount agree.
    menu().AddGold(120);
    EXPECT_EQ(menu().coinInfo->text, "120");
    menu().RemoveGold(20);
    EXPECT_EQ(engine.store().GetInt("Gold"), 100);
    EXPECT_EQ(menu().coinInfo->text, "100");
}

}  // namespace
}  // namespace game::testing
