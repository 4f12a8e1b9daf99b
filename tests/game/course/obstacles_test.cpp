/*
 * Checks what touching an obstacle does to the player and to a rival: the changes in speed, jump
 * strength and animation playback, the move that starts, and the effects. Two tables run each
 * obstacle type through one contact and compare the values before and after it. The single tests
 * cover what a table row cannot, such as repeated contacts, the trail, and a move cut short. The
 * race flags made in SetUp supply the paused state that the rows switch.
 */
#include "game/course/obstacles.h"

#include "course_fixture.h"
#include "game/services/android_manager.h"

namespace game::testing {
namespace {

using Type = Obstacles::ObstaclesTypes;

// The obstacle spans z 9.5 to 10.5 while the runners stand at 0, so the contacts are the ones a
// test makes by hand. A test picks the type just before the contact.
struct ObstaclesTest : CourseFixture {
    GameManager* race = nullptr;
    PlayerScript* player = nullptr;
    Enemy* rival = nullptr;
    Obstacles* obstacle = nullptr;

    void SetUp() override {
        CourseFixture::SetUp();
        race = MakeRaceFlags();
        player = MakePlayer();
        rival = MakeRival("Rival");
        obstacle = MakeVolume<Obstacles>("Obstacle", {0, 0, 10});
        Build();
        Frames(1);  // scene start: defaults copied, references found
    }

    engine::Animator& PlayerModel() { return *player->playerAnimator; }
    engine::Animator& RivalModel() { return *rival->playerAnimator; }
};

// Nothing in the fixture sets this reference, so the obstacle has to find the player by itself.
TEST_F(ObstaclesTest, FindsThePlayerAtSceneStart) {
    EXPECT_EQ(obstacle->player.get(), player);
}

// One contact by the player: the state it arrives in, then the expected changes. The d fields are
// differences from the values just before the contact, not final values.
struct PlayerBoostCase {
    const char* name;
    Type type;
    float speed;
    bool grounded;
    bool paused;
    float dSpeed, dJump, dPlayback;
    const char* trigger;  // the move's animation trigger, or nullptr
};

class PlayerBoostTable : public ObstaclesTest,
                         public ::testing::WithParamInterface<PlayerBoostCase> {};

TEST_P(PlayerBoostTable, BoostsAndStartsTheMove) {
    const PlayerBoostCase& c = GetParam();
    // The rows at the cap rely on a default of 4, which puts the cap at 8; with another default
    // they would test something else.
    ASSERT_FLOAT_EQ(player->defaultForwardMoveSpeed, 4);
    player->forwardMoveSpeed = c.speed;
    player->grounded = c.grounded;
    race->gamePaused = c.paused;
    // Read before the contact, since the row states changes only.
    const float jump0 = player->jumpStrength, playback0 = PlayerModel().speed;

    obstacle->obstaclesType = c.type;
    obstacle->OnTriggerEnter(BodyOf(*player));

    EXPECT_NEAR(player->forwardMoveSpeed - c.speed, c.dSpeed, 1e-4f);
    EXPECT_NEAR(player->jumpStrength - jump0, c.dJump, 1e-4f);
    EXPECT_NEAR(PlayerModel().speed - playback0, c.dPlayback, 1e-4f);
    // Each trigger is counted, so a wrong or additional move fails as well as a missing one. The
    // expected count is 1 for the named trigger and 0 for the others; a null trigger stops at the
    // && before a string_view is made from it.
    for (const char* t : {"Jump", "JumpOverObstacles", "Slide", "Vault"})
        EXPECT_EQ(PlayerModel().TriggerCount(t), c.trigger && std::string_view(t) == c.trigger)
            << t;
    // Sound, pulse and speed effects come with every contact, boosted or not.
    EXPECT_TRUE(sound->audioSource[SoundManager::Boost]->isPlaying());
    EXPECT_TRUE(AndroidManager::mHapticFeedbackManager != nullptr);
    EXPECT_TRUE(player->speedEffect->isPlaying());
    EXPECT_TRUE(player->speedUpEffect->isPlaying());
    // 1000 is the count before any contact, and one contact adds 50.
    EXPECT_EQ(player->speedEffect->main.maxParticles, 1000 + 50);
}

// A plain boost is 0.7 speed, 0.5 jump and 0.06 playback. Taking that as a booster's first boost,
// the grounded row at 6.5 reaches 7.2 and gains another 3.0, 5 and 0.12; the airborne one gains
// another 2, 10 and 0.12; the one at 4.0 gets the plain boost twice. The cap is compared with the
// speed at contact and does not limit the result: 6.5 + 3.7 ends at 10.2, above 8.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, PlayerBoostTable,
    ::testing::Values(
        // Booster: a second boost chosen on the values after the first.
        PlayerBoostCase{"BoosterGroundedFast", Type::Booster, 6.5f, true, false, 3.7f, 5.5f, 0.18f,
                        "Jump"},
        PlayerBoostCase{"BoosterAirborne", Type::Booster, 6.5f, false, false, 2.7f, 10.5f, 0.18f,
                        "Jump"},
        PlayerBoostCase{"BoosterGroundedSlow", Type::Booster, 4.0f, true, false, 1.4f, 1.0f, 0.12f,
                        "Jump"},
        // At the cap (default + 4) nothing is added, but the move still goes.
        PlayerBoostCase{"BoosterAtCap", Type::Booster, 8.0f, true, false, 0, 0, 0, "Jump"},
        PlayerBoostCase{"JumpOverAtCap", Type::JumpOver, 8.5f, true, false, 0, 0, 0,
                        "JumpOverObstacles"},
        PlayerBoostCase{"VaultAtCap", Type::Vaultable, 9.0f, true, false, 0, 0, 0, "Vault"},
        PlayerBoostCase{"JumpOver", Type::JumpOver, 4.0f, true, false, 0.7f, 0.5f, 0.06f,
                        "JumpOverObstacles"},
        PlayerBoostCase{"GoUnder", Type::GoUnder, 4.0f, true, false, 0.7f, 0.5f, 0.06f, "Slide"},
        PlayerBoostCase{"SideBooster", Type::SideBooster, 4.0f, true, false, 0.7f, 0.5f, 0.06f,
                        nullptr},
        PlayerBoostCase{"Vaultable", Type::Vaultable, 4.0f, true, false, 0.7f, 0.5f, 0.06f,
                        "Vault"},
        // Paused: no boost, the leap still starts.
        PlayerBoostCase{"JumpOverPaused", Type::JumpOver, 4.0f, true, true, 0, 0, 0,
                        "JumpOverObstacles"},
        PlayerBoostCase{"BoosterPaused", Type::Booster, 4.0f, true, true, 0, 0, 0, "Jump"},
        // Outside the enumeration: effects only.
        PlayerBoostCase{"UnknownType", static_cast<Type>(7), 4.0f, true, false, 0, 0, 0, nullptr}),
    [](const auto& c) { return std::string(c.param.name); });

// Each contact starts the speed-up burst from its beginning, even while the
// last one still emits (it used to go on as it was: one burst for two pads).
TEST_F(ObstaclesTest, EachContactRestartsTheSpeedUpBurst) {
    engine::ParticleSystem& burst = *player->speedUpEffect;
    // Without looping or a steady rate, particles come only from the burst of 10 at time zero, so
    // the count tells how many times the system began.
    burst.main.loop = false;
    burst.main.duration = 1;
    burst.rateOverTime = 0;
    burst.bursts = {engine::Burst{0, 10}};
    // Far longer than the 0.2 s the test runs, so the first ten are still alive when the second
    // ten are counted.
    burst.main.startLifetime = 5;
    obstacle->obstaclesType = Type::SideBooster;
    obstacle->OnTriggerEnter(BodyOf(*player));
    Frames(6);
    ASSERT_EQ(burst.particleCount(), 10);
    // The second contact has to come while the system still emits: 6 frames are 0.1 s of its 1 s
    // duration.
    ASSERT_TRUE(burst.isEmitting());
    obstacle->OnTriggerEnter(BodyOf(*player));
    Frames(6);
    EXPECT_EQ(burst.particleCount(), 20);
}

// The trail is decided on the speed before the boost: 5.4 is too slow, and the 6.1 it becomes
// counts only at the next contact.
TEST_F(ObstaclesTest, TrailComesWithTheFirstContactAtSpeed) {
    obstacle->obstaclesType = Type::SideBooster;
    engine::Node& trail = player->trailEffect->node();
    player->forwardMoveSpeed = 5.4f;
    obstacle->OnTriggerEnter(BodyOf(*player));  // lifts the speed to 6.1, from below the mark
    EXPECT_FALSE(trail.activeSelf());
    obstacle->OnTriggerEnter(BodyOf(*player));  // made at 6.1
    EXPECT_TRUE(trail.activeSelf());
    EXPECT_EQ(player->speedEffect->main.maxParticles, 1000 + 2 * 50);
}

TEST_F(ObstaclesTest, BoostsBuildUpToTheCap) {
    obstacle->obstaclesType = Type::SideBooster;
    // Six contacts raise the speed and the remaining four add nothing.
    for (int i = 0; i < 10; ++i) obstacle->OnTriggerEnter(BodyOf(*player));
    // 4 + 6 × 0.7 = 8.2: the contact made at 7.5 still boosts, the one at 8.2 does not.
    EXPECT_NEAR(player->forwardMoveSpeed, 8.2f, 1e-4f);
}

// One contact by a rival. There is no speed column because each row starts from the same speed of
// 9.
struct RivalCase {
    const char* name;
    Type type;
    bool paused;
    bool grounded;
    float dSpeed, dJump, dPlayback;
    const char* trigger;
};

class RivalBoostTable : public ObstaclesTest, public ::testing::WithParamInterface<RivalCase> {};

TEST_P(RivalBoostTable, BoostsWithoutEffectsOrCap) {
    const RivalCase& c = GetParam();
    rival->forwardMoveSpeed = 9;  // above any player cap: rivals have none
    rival->grounded = c.grounded;
    race->gamePaused = c.paused;
    // Taken after the row's state is set and before the contact, as the columns hold differences.
    const float jump0 = rival->jumpStrength, playback0 = RivalModel().speed;

    obstacle->obstaclesType = c.type;
    obstacle->OnTriggerEnter(BodyOf(*rival));

    EXPECT_NEAR(rival->forwardMoveSpeed - 9, c.dSpeed, 1e-4f);
    EXPECT_NEAR(rival->jumpStrength - jump0, c.dJump, 1e-4f);
    EXPECT_NEAR(RivalModel().speed - playback0, c.dPlayback, 1e-4f);
    for (const char* t : {"Jump", "JumpOverObstacles", "Slide", "Vault"})
        EXPECT_EQ(RivalModel().TriggerCount(t), c.trigger && std::string_view(t) == c.trigger) << t;
    // The boost sound and the speed lines belong to the player's contacts; a rival's must leave
    // both silent.
    EXPECT_FALSE(sound->audioSource[SoundManager::Boost]->isPlaying());
    EXPECT_FALSE(player->speedEffect->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, RivalBoostTable,
    ::testing::Values(
        RivalCase{"JumpOver", Type::JumpOver, false, true, 0.5f, 0.5f, 0.04f, "JumpOverObstacles"},
        RivalCase{"GoUnder", Type::GoUnder, false, true, 0.5f, 0.5f, 0.04f, "Slide"},
        RivalCase{"BoosterGrounded", Type::Booster, false, true, 1, 0, 0, "Jump"},
        RivalCase{"BoosterAirborne", Type::Booster, false, false, 3, 10, 0.1f, "Jump"},
        RivalCase{"SideBooster", Type::SideBooster, false, true, 0.5f, 0.5f, 0.04f, nullptr},
        RivalCase{"Vaultable", Type::Vaultable, false, true, 0.5f, 0.5f, 0.04f, "Vault"},
        // Paused: most contacts change nothing; a booster still throws, a block is still vaulted.
        RivalCase{"JumpOverPaused", Type::JumpOver, true, true, 0, 0, 0, nullptr},
        RivalCase{"GoUnderPaused", Type::GoUnder, true, true, 0, 0, 0, nullptr},
        RivalCase{"SideBoosterPaused", Type::SideBooster, true, true, 0, 0, 0, nullptr},
        RivalCase{"BoosterPaused", Type::Booster, true, false, 1, 0, 0, "Jump"},
        RivalCase{"VaultablePaused", Type::Vaultable, true, true, 0, 0, 0, "Vault"},
        RivalCase{"UnknownType", static_cast<Type>(-1), false, true, 0, 0, 0, nullptr}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ObstaclesTest, OtherBodiesAreIgnored) {
    // The Enemy component stays, so this shows that the tag is what the obstacle goes by.
    rival->node().tag = "Untagged";
    obstacle->obstaclesType = Type::Booster;
    obstacle->OnTriggerEnter(BodyOf(*rival));
    EXPECT_FLOAT_EQ(rival->forwardMoveSpeed, 4);
    EXPECT_EQ(RivalModel().TriggerCount("Jump"), 0);
}

TEST_F(ObstaclesTest, MovesAreHostedByTheObstacle) {
    obstacle->obstaclesType = Type::GoUnder;
    obstacle->OnTriggerEnter(BodyOf(*player));
    // The contact has started the roll, which holds this guard at false while it runs.
    EXPECT_FALSE(player->canSlide);
    // Switching the obstacle off ends the roll before its last step: the guard stays clear.
    obstacle->node().SetActive(false);
    // About 0.67 s in which a roll hosted elsewhere, for example by the player, could go on and
    // set the guard again.
    Frames(40);
    EXPECT_FALSE(player->canSlide);
}

}  // namespace
}  // namespace game::testing
