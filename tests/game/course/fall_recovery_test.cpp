/*
 * Checks where fallen runners are put back and when leaving an edge makes them jump, by calling
 * the trigger handlers directly with a runner's body instead of steering it through the volumes.
 * Passing a checkpoint stores a respawn point on the runner, and for a rival a target platform
 * too. The catcher under the course later reads that state to move the runner back, so gates must
 * be passed before the fall. Both fixtures place their objects first, then call Build() and run
 * one frame before a test begins.
 */
#include <map>

#include "course_fixture.h"
#include "game/course/checkpoint.h"
#include "game/course/edge_wall.h"
#include "game/course/ground.h"

namespace game::testing {
namespace {

struct FallRecoveryTest : CourseFixture {
    PlayerScript* player = nullptr;
    Enemy* rival = nullptr;
    Checkpoint* first = nullptr;
    Checkpoint* second = nullptr;
    Ground* catcher = nullptr;
    engine::Node* platformA = nullptr;
    engine::Node* platformB = nullptr;

    void SetUp() override {
        CourseFixture::SetUp();
        player = MakePlayer({0, 1, 0});
        rival = MakeRival("Rival", {3, 1, 0});
        first = MakeVolume<Checkpoint>("Checkpoint1", {0, 1, 20});
        second = MakeVolume<Checkpoint>("Checkpoint2", {0, 1, 40});
        catcher = MakeVolume<Ground>("FallCatcher", {0, -20, 50}, {60, 1, 200});
        platformA = scene->CreateNode("PlatformA");
        platformB = scene->CreateNode("PlatformB");
        // Only the first gate gets a platform; the second stays without one, which the respawn
        // test relies on.
        first->correspondingPlatform = {engine::Ref<engine::Node>(platformA)};
        Build();
        Frames(1);
    }
};

TEST_F(FallRecoveryTest, RivalKeepsItsOldRespawnPointPastAGateWithoutPlatforms) {
    first->OnTriggerEnter(BodyOf(*rival));
    first->OnTriggerEnter(BodyOf(*player));
    second->OnTriggerEnter(BodyOf(*rival));  // no platforms: nothing changes
    second->OnTriggerEnter(BodyOf(*player));
    EXPECT_EQ(rival->nearestPlatform.get(), platformA);
    EXPECT_EQ(rival->lastCheckpoint.get(), &first->node());
    EXPECT_EQ(player->lastCheckpoint.get(), &second->node());

    // No frame runs between placing the runners and the catcher calls, so the exact position
    // checks below see only what the catcher did.
    rival->node().SetPosition({3, -20, 60});
    player->node().SetPosition({0, -20, 60});
    catcher->OnTriggerEnter(BodyOf(*rival));
    catcher->OnTriggerEnter(BodyOf(*player));
    // The rival goes back to an earlier gate than the player, and heads for its old target.
    EXPECT_EQ(rival->node().position(), first->node().position());
    EXPECT_EQ(player->node().position(), second->node().position());
    EXPECT_EQ(rival->nearestPlatform.get(), platformA);
    // The player fell last, yet the catcher still holds the rival: a player's fall must not
    // replace it.
    EXPECT_EQ(catcher->enemy.get(), rival);
}

TEST_F(FallRecoveryTest, EachPassageDrawsAPlatformAfresh) {
    first->correspondingPlatform.emplace_back(platformB);
    bool sawA = false, sawB = false;
    // With an even draw between two platforms, 64 passages miss one of them about once in 2^63
    // runs.
    for (int i = 0; i < 64; ++i) {
        first->OnTriggerEnter(BodyOf(*rival));
        sawA |= rival->nearestPlatform.get() == platformA;
        sawB |= rival->nearestPlatform.get() == platformB;
    }
    EXPECT_TRUE(sawA && sawB);
}

// A gate that says what each lane pays: a rival of full skill always takes
// the paying lane, one of no skill draws among them all as before.
TEST_F(FallRecoveryTest, ASkilfulRivalTakesThePayingLaneACarelessOneDraws) {
    engine::Node* platformC = scene->CreateNode("PlatformC");
    first->correspondingPlatform = {engine::Ref<engine::Node>(platformA),
                                    engine::Ref<engine::Node>(platformB),
                                    engine::Ref<engine::Node>(platformC)};
    // Values match platforms by index, so 1.5 belongs to platformB.
    first->laneValues = {0, 1.5f, 0.5f};
    // Counts how often each platform becomes the rival's target in 60 passages at the given skill.
    auto passages = [&](float skill) {
        rival->laneSkill = skill;
        std::map<engine::Node*, int> taken;
        for (int i = 0; i < 60; ++i) {
            first->OnTriggerEnter(BodyOf(*rival));
            ++taken[rival->nearestPlatform.get()];
        }
        return taken;
    };
    EXPECT_EQ(passages(1)[platformB], 60);
    const auto careless = passages(0);
    EXPECT_EQ(careless.size(), 3u);
    // An even draw gives each lane about 20 of 60, so 40 leaves wide room for chance while still
    // catching a rival that favours the paying lane.
    EXPECT_LT(careless.at(platformB), 40);
}

TEST_F(FallRecoveryTest, AFallenRunnerKeepsItsVelocityAndLosesItsBoosts) {
    first->OnTriggerEnter(BodyOf(*player));
    // Every boosted value starts off its base, so the resets to 4, 6 and 1.2 below can't pass by
    // accident.
    player->forwardMoveSpeed = 7.5f;
    player->jumpStrength = 12;
    player->playerAnimator->speed = 1.5f;
    player->trailEffect->node().SetActive(true);
    player->playerRigidbody->SetVelocity({0, -9, 0});

    catcher->OnTriggerEnter(BodyOf(*player));

    EXPECT_EQ(player->node().position(), first->node().position());
    EXPECT_FLOAT_EQ(player->playerRigidbody->velocity().y, -9);
    EXPECT_FLOAT_EQ(player->forwardMoveSpeed, 4);
    EXPECT_FLOAT_EQ(player->jumpStrength, 6);
    EXPECT_FLOAT_EQ(player->playerAnimator->speed, 1.2f);
    EXPECT_FALSE(player->trailEffect->node().activeSelf());
}

TEST_F(FallRecoveryTest, AFallBeforeAnyCheckpointGoesBackToTheStart) {
    rival->forwardMoveSpeed = 6;
    player->node().SetPosition({1, -20, 30});
    rival->node().SetPosition({2, -20, 30});
    catcher->OnTriggerEnter(BodyOf(*player));
    catcher->OnTriggerEnter(BodyOf(*rival));
    // The start points are the ones SetUp passed to MakePlayer and MakeRival; change them
    // together.
    EXPECT_EQ(player->node().position(), glm::vec3(0, 1, 0));
    EXPECT_EQ(rival->node().position(), glm::vec3(3, 1, 0));
    EXPECT_FLOAT_EQ(rival->forwardMoveSpeed, 4);
}

TEST_F(FallRecoveryTest, OtherBodiesAreIgnored) {
    // Only the tag changes, and the body still carries its PlayerScript, so this shows that gate
    // and catcher go by the tag.
    player->node().tag = "Untagged";
    player->node().SetPosition({0, -20, 30});
    first->OnTriggerEnter(BodyOf(*player));
    catcher->OnTriggerEnter(BodyOf(*player));
    EXPECT_FALSE(player->lastCheckpoint);
    EXPECT_EQ(player->node().position(), glm::vec3(0, -20, 30));
}

struct EdgeWallTest : CourseFixture {
    PlayerScript* player = nullptr;
    Enemy* rival = nullptr;
    EdgeWall* edge = nullptr;

    void SetUp() override {
        CourseFixture::SetUp();
        player = MakePlayer();
        rival = MakeRival("Rival");
        edge = MakeVolume<EdgeWall>("EdgeWall", {0, 1, 10});
        Build();
        Frames(1);
    }
};

TEST_F(EdgeWallTest, LeavingRefusesAJumpInsideThePreviousJumpsWait) {
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (Runner* r : {static_cast<Runner*>(player), static_cast<Runner*>(rival)}) {
        edge->OnTriggerExit(BodyOf(*r));
        EXPECT_EQ(r->playerAnimator->TriggerCount("Jump"), 1);
        Frames(3);  // 0.05 s: inside both waits (0.1 s for the player, 0.2 s for a rival)
        edge->OnTriggerExit(BodyOf(*r));
        EXPECT_EQ(r->playerAnimator->TriggerCount("Jump"), 1);
    }
    // After its wait each jumps again, in mid-air.
    Frames(4);
    // Ten frames (0.167 s) after the player's jump, but only seven (0.117 s) after the rival's,
    // which came three frames later: the player jumps and the rival is still refused.
    edge->OnTriggerExit(BodyOf(*player));
    edge->OnTriggerExit(BodyOf(*rival));
    EXPECT_EQ(player->playerAnimator->TriggerCount("Jump"), 2);
    EXPECT_EQ(rival->playerAnimator->TriggerCount("Jump"), 1);
    Frames(6);
    // Thirteen frames (0.217 s) after the rival's jump but only six after its last refusal, so a
    // refused jump must not restart the wait.
    edge->OnTriggerExit(BodyOf(*rival));
    EXPECT_EQ(rival->playerAnimator->TriggerCount("Jump"), 2);
}

}  // namespace
}  // namespace game::testing
