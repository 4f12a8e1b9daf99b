/*
 * Drives the race HUD through its public calls and the Escape key, then checks the shared race
 * flags, the windows' active state and the triggers fired on them. The references between the HUD
 * and the runner are checked after Build and a first frame, once the scene start has set them.
 * Pausing and resuming change the flags at once, while a closing window stays active until its
 * animation time has passed.
 */
#include "game/hud/ui_manager.h"

#include "hud_fixture.h"

namespace game::testing {
namespace {

using UIManagerTest = HudFixture;

TEST_F(UIManagerTest, SceneStartWiresTheJoystickAndThePlaceLabelIntoTheRunner) {
    engine.store().SetInt("Gold", 35);
    Build();
    Frames(1);
    EXPECT_EQ(UIManager::Instance.get(), hud);
    EXPECT_EQ(player->joystick.get(), hud->joystick.get());
    EXPECT_EQ(player->node().GetComponent<DistanceMeter>()->playerPos.get(), hud->playerPos.get());
    EXPECT_EQ(hud->coinInfo->text, "35");
    EXPECT_EQ(hud->goldAtStart, 35);
    EXPECT_EQ(hud->UImanagerAnimator.get(), hud->node().GetComponent<engine::Animator>());
    EXPECT_EQ(hud->UImanagerAnimator->TriggerCount("In"), 1);
    EXPECT_TRUE(hud->coinCounter->activeSelf());
    Frames(1);
    EXPECT_EQ(hud->playerPos->text, "1st");  // the runner's place now shows in the HUD
}

TEST_F(UIManagerTest, StartShowsTheLevelAndStartsTheRace) {
    Build();
    Frames(1);
    // Minus one leaves the key unset, which shows level 1. A stored number shows as one less: 5
    // gives "4" and 1 gives "0".
    for (auto [stored, shown] : {std::pair{-1, "1"}, {5, "4"}, {1, "0"}}) {
        if (stored >= 0) engine.store().SetInt("LevelProgression", stored);
        hud->StartGamePressed();
        EXPECT_EQ(hud->levelInfo->text, shown) << stored;
    }
    EXPECT_TRUE(race->gameStarted);
    EXPECT_TRUE(player->canMove);
    EXPECT_FALSE(hud->handUI->activeSelf());
    EXPECT_FALSE(hud->gameStartButton->activeSelf());
    EXPECT_FALSE(hud->coinCounter->activeSelf());
    // One trigger per press, and the loop pressed three times.
    EXPECT_EQ(hud->gameRunning->TriggerCount("Start"), 3);
}

TEST_F(UIManagerTest, EscapeIsIgnoredBeforeTheStartAndAfterTheEnd) {
    Build();
    Frames(1);
    Escape();
    EXPECT_FALSE(race->gamePaused);
    EXPECT_FALSE(pauseMenu->activeSelf());
    // Sets the flags directly to reach the ended state without running a race.
    race->gameStarted = race->gameEnded = true;
    Escape();
    EXPECT_FALSE(pauseMenu->activeSelf());
    EXPECT_EQ(Fired(pauseMenu, "In"), 0);
}

TEST_F(UIManagerTest, EscapePausesAndResumesClosingThePopUpToo) {
    Build();
    Frames(1);
    hud->StartGamePressed();
    Escape();
    EXPECT_TRUE(race->gamePaused);
    EXPECT_FALSE(player->canMove);
    EXPECT_TRUE(pauseMenu->activeSelf());
    EXPECT_EQ(Fired(pauseMenu, "In"), 1);
    EXPECT_FALSE(sound->audioSource[SoundManager::Click]->isPlaying())
        << "the Escape pause plays no click";

    hud->ShowPopUp();
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_EQ(hud->popUpText->text, "You Will Lose Any Unsaved Progress!");
    Escape();
    EXPECT_FALSE(race->gamePaused);
    EXPECT_TRUE(player->canMove);
    EXPECT_EQ(Fired(pauseMenu, "Out"), 1);
    EXPECT_EQ(Fired(popUp, "Out"), 1);
    EXPECT_TRUE(sound->audioSource[SoundManager::Click]->isPlaying());
    Frames(6);  // 0.1 s: still closing
    EXPECT_TRUE(pauseMenu->activeSelf());
    // Eight more frames make 14, about 0.23 s, past the 0.2 s closing time.
    Frames(8);
    EXPECT_FALSE(pauseMenu->activeSelf());
    EXPECT_FALSE(popUp->activeSelf());
}

TEST_F(UIManagerTest, AWindowStillClosingOpensAgainAndStaysOpen) {
    Build();
    Frames(1);
    hud->StartGamePressed();
    Escape();
    Escape();  // resume: the menu plays "Out" for 0.2 s
    Escape();  // pause again while it closes
    EXPECT_TRUE(race->gamePaused);
    EXPECT_EQ(Fired(pauseMenu, "In"), 2);
    // 15 frames are 0.25 s, longer than the first closing had left, so a leftover timer from it
    // would have hidden the menu by now.
    Frames(15);
    EXPECT_TRUE(pauseMenu->activeSelf()) << "a paused race shows the menu that resumes it";

    hud->ShowPopUp();
    hud->ClosePopUp();
    hud->ShowPopUp();  // asked again while it closes
    Frames(15);
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_EQ(Fired(popUp, "In"), 2);

    hud->ClosePopUp();  // a close with no opening after it still closes
    Frames(15);
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_TRUE(pauseMenu->activeSelf());
}

TEST_F(UIManagerTest, TheFirstControllerStaysTheInstance) {
    Build();
    auto* second = scene->CreateNode("Second")->AddComponent<UIManager>();
    // The second controller is added to the same scene after the first and must not take over the
    // shared pointer.
    EXPECT_EQ(UIManager::Instance.get(), hud);
    EXPECT_NE(second, hud);
}

}  // namespace
}  // namespace game::testing
