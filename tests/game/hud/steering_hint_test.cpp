// The first race's steering hint on the real race scene: shown until the
// first steer, which sets the saved flag; never shown once the flag is set.
#include "game/hud/steering_hint.h"

#include <gtest/gtest.h>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "engine/store/store.h"
#include "game/autopilot/autopilot.h"
#include "game/hud/ui_manager.h"
#include "game/race/game_manager.h"

namespace game {
namespace {

class SteeringHintTest : public ::testing::Test {
  protected:
    engine::Engine engine;

    engine::Node& Hint() {
        engine::Node* n = engine.activeScene()->Find("HUD/Hint/SteeringHint");
        EXPECT_NE(n, nullptr);
        return *n;
    }
    void Load() {
        engine.LoadSceneFile(VAULTLINE_ASSETS "/scenes/proving_ground.json");
        Frames(30);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60);
    }
    void SetUp() override { app::SetUpQuietHeadless(engine); }
};

TEST_F(SteeringHintTest, StaysPastTheStartAndGoesAtTheFirstSteer) {
    Load();
    EXPECT_TRUE(Hint().activeInHierarchy());
    UIManager::Instance->StartGamePressed();
    Frames(30);
    EXPECT_TRUE(Hint().activeInHierarchy()) << "the start is no steer";
    EXPECT_FALSE(engine.store().HasKey(SteeringHint::kSeenKey));
    engine.input.SetAxis("Horizontal", -1);  // the arrow keys, A/D or a pad
    Frames(1);
    EXPECT_FALSE(Hint().activeInHierarchy());
    EXPECT_EQ(engine.store().GetInt(SteeringHint::kSeenKey), 1);
}

TEST_F(SteeringHintTest, ADragOnTheScreenCountsAsASteer) {
    Load();
    engine.input.scriptedStick = 0.8f;
    engine.input.stickScripted = true;
    Frames(2);
    EXPECT_FALSE(Hint().activeInHierarchy());
}

// The autopilot steers through the joystick as a finger would, so its first
// steer takes the hint away too (its scripted stick of the first frame, before
// the joystick was wired, must not hold the joystick at rest).
TEST_F(SteeringHintTest, TheAutopilotsFirstSteerTakesItAway) {
    engine.LoadScene(7);  // a level whose lanes ask for a steer at once
    Autopilot pilot;
    for (int i = 0; i < 600 && !engine.store().HasKey(SteeringHint::kSeenKey); ++i) {
        pilot.BeforeFrame(engine);
        engine.Tick(1.0f / 60);
    }
    EXPECT_EQ(engine.store().GetInt(SteeringHint::kSeenKey), 1);
    EXPECT_FALSE(Hint().activeInHierarchy());
}

// A player who never steers still gets a clear results window: the hint goes
// at the end without the flag, so the next race shows it again.
TEST_F(SteeringHintTest, GoesAtTheEndOfAnUnsteeredRaceAndComesBack) {
    Load();
    UIManager::Instance->StartGamePressed();
    Frames(10);
    ASSERT_TRUE(Hint().activeInHierarchy());
    GameManager::Instance->EndGame();
    Frames(1);
    EXPECT_FALSE(Hint().activeInHierarchy());
    EXPECT_FALSE(engine.store().HasKey(SteeringHint::kSeenKey));
    Load();
    EXPECT_TRUE(Hint().activeInHierarchy());
}

TEST_F(SteeringHintTest, APlayerWhoHasSteeredNeverSeesItAgain) {
    engine.store().SetInt(SteeringHint::kSeenKey, 1);
    Load();
    EXPECT_FALSE(Hint().activeInHierarchy());
    EXPECT_FALSE(engine.store().HasKey("LevelProgression")) << "the record is the Parts' own";
}

}  // namespace
}  // namespace game
