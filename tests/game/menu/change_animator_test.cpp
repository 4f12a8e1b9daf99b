// A character model decides at its start whether it is in the menu or a race,
// and shows its lock marks on request.
#include "game/menu/change_animator.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/assets/model_import.h"
#include "engine/assets/scene_loader.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/fx/trail_renderer.h"
#include "engine/ui/widget.h"
#include "game/game_types.h"

namespace game {
namespace {

// Puts one character model in a bare scene and checks what its presenter does at its start and
// when its marks are switched. The build index given to Spawn decides the case: 0 is the menu, 1 a
// race. Spawn sets the trigger and then runs one frame, so each test looks at the state after the
// start. The node pointers belong to the scene of the last Spawn and are replaced by the next one.
struct ChangeAnimatorTest : ::testing::Test {
    engine::Engine engine;
    engine::Node* model = nullptr;
    ChangeAnimator* presenter = nullptr;
    engine::Animator* animator = nullptr;

    void SetUp() override {
        engine.log.echo = false;
        engine.assetRoot = VAULTLINE_ASSETS;
        RegisterGameTypes(engine.registry);
    }
    // The Boxer's model in a scene of the given build index, after its start.
    void Spawn(int buildIndex) {
        engine::Scene& scene = engine.NewScene("Scene", buildIndex);
        model = scene.Instantiate(*engine.loader().Prefab("prefabs/models/Boxer.json"));
        presenter = model->GetComponent<ChangeAnimator>();
        animator = model->GetComponent<engine::Animator>();
        animator->SetTrigger("Selected");  // as the menu does, before the model's start
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60);
    }
    bool TrailsOn() const {
        return presenter->leftHandTrail->enabled() && presenter->rightHandTrail->enabled();
    }
};

TEST_F(ChangeAnimatorTest, InARaceTheModelKeepsItsOwnMachineWithNotMainMenu) {
    Spawn(1);
    EXPECT_EQ(presenter->currentAnimator.get(), animator);
    EXPECT_TRUE(animator->GetBool("NotMainMenu"));
    EXPECT_EQ(animator->controller, "animation/runner.json");
    EXPECT_EQ(animator->GetInteger("AnimationID"), 0);
    EXPECT_FALSE(TrailsOn());
    EXPECT_FALSE(presenter->locker->node().activeSelf()) << "no marks in a race";
    EXPECT_FALSE(presenter->unlockedBanner->activeSelf());

    presenter->StartSequence(presenter->EnableTrails());
    // Five frames are 0.083 s and two more make 0.117 s, so the two checks close in on the wait
    // inside EnableTrails from both sides.
    Frames(5);  // 0.083 s
    EXPECT_FALSE(TrailsOn());
    Frames(2);
    EXPECT_TRUE(TrailsOn());
}

TEST_F(ChangeAnimatorTest, InTheMenuTheModelPlaysTheMenuMachineAndHopsWhenSelected) {
    engine.headless = false;  // the hop is a pose, which only a drawn model takes
    Spawn(0);
    EXPECT_FALSE(animator->GetBool("NotMainMenu"));
    EXPECT_EQ(animator->controller, presenter->mainMenuAnimator);
    EXPECT_EQ(animator->GetInteger("AnimationID"), presenter->animationID);
    EXPECT_FALSE(TrailsOn());
    EXPECT_EQ(animator->currentState(), "Selected") << "the trigger fired before the start";
    engine::Node* hips = engine::FindNodeNamed(*model, "pelvis");
    // The rest height is read one frame after the spawn, before the hop has lifted the hips, so
    // the later check measures the rise alone.
    const glm::vec3 rest = hips->localPosition();
    Frames(15);
    EXPECT_GT(hips->localPosition().y, rest.y + 0.5f) << "in the air";
    Frames(60);
    EXPECT_EQ(animator->currentState(), "Bounce") << "the Boxer's idle (AnimationID 3)";
}

TEST_F(ChangeAnimatorTest, EveryIdleOfTheMenuMachineIsReachedByItsAnimationID) {
    // The position in this list is the AnimationID, so the Boxer's 3 is "Bounce", as the test
    // above expects.
    const char* idles[] = {"Breathe", "Hello", "LookAround", "Bounce", "Cheer", "Flex", "Stretch"};
    for (int id = 0; id < 7; ++id) {
        Spawn(0);
        // A trigger still set would lead the machine to "Selected" instead of an idle.
        animator->ResetTrigger("Selected");
        animator->SetController(presenter->mainMenuAnimator);  // back to its entry
        // The start has already stored the model's own AnimationID, so the number under test must
        // be set after Spawn to replace it.
        animator->SetInteger("AnimationID", id);
        Frames(2);
        EXPECT_EQ(animator->currentState(), idles[id]) << id;
    }
}

TEST_F(ChangeAnimatorTest, TheLockMarksFollowTheLastCallAndKeepTheBodysRenderer) {
    Spawn(0);
    presenter->LockThisCharacter();
    EXPECT_TRUE(presenter->locker->node().activeSelf());
    EXPECT_FALSE(presenter->unlockedBanner->activeSelf());
    EXPECT_EQ(presenter->material.get(), model->Find("body")->GetComponent<engine::MeshRenderer>());
    presenter->UnlockThisCharacter();
    EXPECT_FALSE(presenter->locker->node().activeSelf());
    EXPECT_TRUE(presenter->unlockedBanner->activeSelf());
    // Locks again first: after the unlock both marks already stand as AlreadyUnlocked should leave
    // them, and the call would pass without doing anything.
    presenter->LockThisCharacter();
    presenter->AlreadyUnlocked();
    EXPECT_FALSE(presenter->locker->node().activeSelf());
    EXPECT_TRUE(presenter->unlockedBanner->activeSelf());
    EXPECT_EQ(presenter->GetCostToUnlock(), presenter->costToUnlock);
}

}  // namespace
}  // namespace game
