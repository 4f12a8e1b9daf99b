/*
 * Runs an Animator through whole engine frames and checks which state its machine is in, what its
 * parameters hold and how its clips change the nodes. SetUp only names the controller, so tests
 * that need the machine first run a frame or call SetController. Parameters do not depend on a
 * machine: they can be set before one is there, and they outlast its exchange. Time moves in steps
 * of 1/60 s, which is what the expected clip positions are worked out from.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/animation_assets.h"
#include "engine/app/engine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An engine whose asset root is a scratch folder holding the example machine
// and whatever a test writes beside it.
struct AnimatorTest : ::testing::Test {
    Engine engine;
    fs::path root;
    // Window carries the Animator, Body hangs below it and Badge below Body. The clips scale and
    // turn the first, move the second and switch the third on and off. The scene holds the nodes;
    // these are plain pointers into it.
    Node* window = nullptr;
    Node* body = nullptr;
    Node* badge = nullptr;
    Animator* anim = nullptr;

    void SetUp() override {
        engine.log.echo = false;
        // Each test has a folder named after itself, so tests run side by side do not touch each
        // other's files. One left over from an aborted run does no harm, as the copy below
        // overwrites the old file.
        root = fs::temp_directory_path() /
               ("vaultline_anim_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(root / "animation");
        fs::copy_file(fs::path(VAULTLINE_ASSETS) / "animation/engine_example.json",
                      root / "animation/example.json", fs::copy_options::overwrite_existing);
        engine.assetRoot = root.string();
        Scene& s = engine.NewScene();
        window = s.CreateNode("Window");
        body = s.CreateNode("Body", window);
        badge = s.CreateNode("Badge", body);
        anim = window->AddComponent<Animator>();
        anim->controller = "animation/example.json";
    }
    // gtest also calls this after a failed ASSERT has ended the test early, so the scratch folder
    // is removed in that case too.
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the engine reads it. The folder must exist already, as a stream does not create one.
        std::ofstream(root / name) << text;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60);
    }
};

TEST_F(AnimatorTest, ParametersByNameAndByIdAreTheSame) {
    // 2166136261 is above INT_MAX and becomes -2128831035 as an int. Ids can therefore be
    // negative, and their sign says nothing about validity.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));  // FNV-1a's offset basis
    // The second text is put together at run time and lies elsewhere in memory, so equal ids prove
    // that the characters are hashed and not the address.
    EXPECT_EQ(Animator::StringToHash("Jump"), Animator::StringToHash(std::string("Ju") + "mp"));
    EXPECT_NE(Animator::StringToHash("Jump"), Animator::StringToHash("Slide"));

    // What is set by name is read by id and the other way round. No frame has run yet, so none of
    // this needs a loaded machine.
    anim->SetBool("Grounded", true);
    anim->SetInteger(Animator::StringToHash("AnimationID"), 7);
    anim->SetFloat("Speed", 1.5f);
    anim->SetTrigger(Animator::StringToHash("Vault"));
    EXPECT_TRUE(anim->GetBool(Animator::StringToHash("Grounded")));
    EXPECT_EQ(anim->GetInteger("AnimationID"), 7);
    EXPECT_FLOAT_EQ(anim->GetFloat(Animator::StringToHash("Speed")), 1.5f);
    EXPECT_TRUE(anim->GetTrigger("Vault"));
    EXPECT_FALSE(anim->GetBool("NeverSet"));
    anim->ResetTrigger("Vault");
    EXPECT_FALSE(anim->GetTrigger("Vault"));
    // The count tells how often the trigger was set, not whether it is pending. Neither a reset
    // nor a transition that uses the trigger lowers it.
    EXPECT_EQ(anim->TriggerCount("Vault"), 1);
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->SetTrigger("In");
    anim->SetTrigger("Unused");  // no transition reads it: it stays set
    Frames(1);
    EXPECT_EQ(anim->currentState(), "In");
    EXPECT_FALSE(anim->GetTrigger("In"));
    EXPECT_TRUE(anim->GetTrigger("Unused"));
    EXPECT_EQ(anim->TriggerCount("In"), 1);
    // Not taken again: the trigger is spent, and "Any" does not re-enter the same state.
    Frames(3);
    EXPECT_EQ(anim->currentState(), "In");
}

TEST_F(AnimatorTest, ClipsDriveNodeTransformsAndExitTimeMovesOn) {
    Frames(1);
    anim->SetTrigger("In");
    Frames(1);  // enters In at time 0: scale 0, badge off
    EXPECT_NEAR(window->localScale().x, 0.0f, 1e-4f);
    EXPECT_FALSE(badge->activeSelf());
    Frames(6);  // 0.1 s in
    EXPECT_NEAR(window->localScale().y, 0.5f, 1e-3f);
    EXPECT_TRUE(badge->activeSelf());
    // 6 + 7 = 13 frames after entering In, the state has played 13/60, about 0.217 s. The scale
    // was half way at 0.1 s.
    Frames(7);  // past the clip's length: exit time 1 leads on to Shown
    EXPECT_EQ(anim->currentState(), "Shown");
    EXPECT_NEAR(window->localScale().z, 1.0f, 1e-4f);

    anim->SetTrigger("Out");
    // The first frame enters Out at time 0 and the other twelve play 12/60 = 0.2 s of it.
    Frames(13);
    EXPECT_EQ(anim->currentState(), "Out");
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(window->localRotation()).z), 90.0f, 0.1f);
}

TEST_F(AnimatorTest, ConditionsOnBoolFloatAndInt) {
    Frames(1);
    anim->SetBool("CanRun", true);
    Frames(2);
    EXPECT_EQ(anim->currentState(), "Idle");  // Speed is still 0
    // The way to Run asks for both conditions: CanRun alone left the machine in Idle for two
    // frames.
    anim->SetFloat("Speed", 1);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Run");
    anim->SetBool("CanRun", false);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Idle");
    // 1 is tried before 2 to show that the number itself is compared; a test for "not zero" would
    // already have moved on here.
    anim->SetInteger("AnimationID", 1);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->SetInteger("AnimationID", 2);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Wave");
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroFreezesIt) {
    anim->SetBool("CanRun", true);
    anim->SetFloat("Speed", 1);
    Frames(2);
    ASSERT_EQ(anim->currentState(), "Run");
    Frames(15);
    float t = anim->stateTime();
    float y = body->localPosition().y;
    EXPECT_GT(y, 0.2f);

    anim->speed = 0;
    anim->SetBool("CanRun", false);  // nothing moves on while frozen, transitions included
    Frames(30);
    EXPECT_EQ(anim->currentState(), "Run");
    EXPECT_FLOAT_EQ(anim->stateTime(), t);
    EXPECT_FLOAT_EQ(body->localPosition().y, y);

    // CanRun has to be true again before the speed is raised. Otherwise the way out of Run, held
    // back by the freeze, would be taken at once and stateTime would no longer be that of Run. Six
    // frames at speed 2 then add 6 * 2/60 = 0.2 s.
    anim->SetBool("CanRun", true);
    anim->speed = 2;
    Frames(6);
    EXPECT_NEAR(anim->stateTime() - t, 12.0f / 60, 1e-4f);
}

TEST_F(AnimatorTest, ExchangingTheControllerKeepsParameters) {
    // The default state B is deliberately second in the list, so a machine that simply began with
    // its first state would show A.
    Write("animation/other.json",
          R"({"defaultState": "B", "states": [{"name": "A"}, {"name": "B"}],
              "transitions": [{"from": "B", "to": "A", "conditions": [{"trigger": "Selected"}]}]})");
    anim->SetBool("CanRun", true);
    anim->SetInteger("AnimationID", 4);
    anim->SetTrigger("Selected");
    Frames(1);
    anim->SetController("animation/other.json");
    // No frame has run since the exchange: SetController itself enters the default state.
    EXPECT_EQ(anim->currentState(), "B");
    EXPECT_TRUE(anim->GetBool("CanRun"));
    EXPECT_EQ(anim->GetInteger("AnimationID"), 4);
    Frames(1);
    EXPECT_EQ(anim->currentState(),
              "A");  // the trigger set before the exchange is used by the new machine
}

TEST_F(AnimatorTest, BadControllersLogOnceAndLeaveParametersOnly) {
    Write("animation/broken.json",
          R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Nowhere"}]})");
    Write("animation/notjson.json", "{ states: ");
    struct Case {
        const char* asset;
        const char* inError;
    };
    for (Case c : {Case{"animation/missing.json", "cannot open"},
                   Case{"animation/broken.json", "$.transitions[0].to"},
                   Case{"animation/notjson.json", "notjson.json"}}) {
        SCOPED_TRACE(c.asset);
        // Cleared in each round, so the counts below cover this asset alone. Two Animators ask for
        // it and one line appears, which shows that a failed load is remembered for the asset and
        // not for each component.
        engine.log.Clear();
        anim->SetController(c.asset);
        Node* other = engine.activeScene()->CreateNode("Other");
        auto* second = other->AddComponent<Animator>();
        second->SetController(c.asset);
        EXPECT_EQ(engine.log.Count(c.inError), 1);
        EXPECT_EQ(engine.log.lines().size(), 1u);
        EXPECT_FALSE(anim->hasStateMachine());
        // Without a machine nothing uses up a trigger, so it is still set after the frame.
        anim->SetTrigger("In");
        Frames(1);
        EXPECT_TRUE(anim->GetTrigger("In"));
        EXPECT_EQ(anim->currentState(), "");
    }
}

TEST_F(AnimatorTest, MachinesReadAheadAreTheOnesTheStartsFind) {
    // Both Animators only have their controller field filled in, one with a good file and one with
    // a missing file, and neither has started when the scene is read ahead.
    auto* missing = engine.activeScene()->CreateNode("Other")->AddComponent<Animator>();
    missing->controller = "animation/missing.json";
    engine.persistentScene().System<AnimationAssets>().ReadAhead(*engine.activeScene());
    EXPECT_EQ(engine.log.Count("cannot open"), 1);
    // Read once: the Starts neither read the files again nor report again.
    fs::remove(root / "animation/example.json");
    Frames(1);
    // The file is gone by now, so this machine can only be the one read ahead.
    EXPECT_TRUE(anim->hasStateMachine());
    EXPECT_FALSE(missing->hasStateMachine());
    EXPECT_EQ(engine.log.Count("cannot open"), 1);
}

TEST_F(AnimatorTest, SwitchedOnAgainRestartsFromTheDefaultState) {
    Frames(1);
    anim->SetTrigger("In");
    Frames(20);
    ASSERT_EQ(anim->currentState(), "Shown");
    // No frame runs between off and on, so the return to Idle comes from the switching itself and
    // not from a later Tick.
    window->SetActive(false);
    window->SetActive(true);
    EXPECT_EQ(anim->currentState(), "Idle");
}

}  // namespace
