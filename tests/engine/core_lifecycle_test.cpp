/*
 * Checks the order in which the engine calls components, and when nodes, weak references and
 * sequences come to an end. Recorder writes each call into a vector owned by the test and Mover
 * counts how far its coroutine got; a test drives the engine with Frames and compares the result.
 * The vectors are locals that die before the fixture's engine, so a recorder that outlives the
 * test body must have its log pointer set back to null.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/engine.h"

using namespace engine;

namespace {

struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void Rec(const std::string& what) {
        if (log) log->push_back(id + "." + what);
    }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override { Rec("Update"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
};

// Keeps itself across scene changes from its Awake, as the run-long controllers do.
struct Keeper : Recorder {
    // Records first, then takes the node out of the scene that is still in the middle of waking
    // it.
    void Awake() override {
        Recorder::Awake();
        engine().DontDestroyOnLoad(&node());
    }
};

struct Mover : Component {
    int steps = 0;
    bool flag = false;
    // Each value of steps marks the last wait that was passed. The coroutine holds on to this
    // across its waits, so it must not be resumed once its Mover is gone.
    Sequence Run() {
        steps = 1;
        co_await WaitSeconds{0.1f};
        steps = 2;
        co_await WaitFrame{};
        steps = 3;
        co_await WaitUntil{[this] { return flag; }};
        steps = 4;
    }
};

struct EngineFixture : ::testing::Test {
    Engine engine;
    // Tests that open another scene go through engine afterwards and not through this pointer.
    Scene* scene = nullptr;
    void SetUp() override {
        engine.log.echo = false;
        engine.registry.Register<Recorder>("Recorder");
        engine.registry.Register<Mover>("Mover");
        scene = &engine.NewScene();
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
};

TEST_F(EngineFixture, LifecycleRunsInOrder) {
    std::vector<std::string> log;
    Node* n = scene->CreateNode("A");
    auto* r = n->AddComponent<Recorder>();
    r->log = &log;  // Awake and OnEnable ran inside AddComponent, before the log was set
    r->id = "a";
    // 0.02 s is enough for exactly one fixed step here, while the 0.001 s frame below adds none.
    Frames(1, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update"}));
    log.clear();
    n->SetActive(false);
    n->SetActive(true);
    scene->Destroy(n);
    Frames(1, 0.001f);
    // There is no second Start after the node is switched on again, and no Update in the frame
    // that destroys it.
    EXPECT_EQ(
        log, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(EngineFixture, WeakRefReadsEmptyAfterDestroyAtEndOfFrame) {
    Node* n = scene->CreateNode("A");
    Ref<Recorder> ref(n->AddComponent<Recorder>());
    Ref<Node> nref(n);
    scene->Destroy(n);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(nref);
    EXPECT_EQ(scene->FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(EngineFixture, SequenceRunsFirstPartAtOnceThenWaits) {
    auto* m = scene->CreateNode("M")->AddComponent<Mover>();
    m->StartSequence(m->Run());
    EXPECT_EQ(m->steps, 1);
    Frames(5);  // 0.083 s
    EXPECT_EQ(m->steps, 1);
    Frames(1);  // 0.1 s
    EXPECT_EQ(m->steps, 2);
    Frames(1);
    EXPECT_EQ(m->steps, 3);
    Frames(3);
    EXPECT_EQ(m->steps, 3);
    m->flag = true;
    Frames(1);
    EXPECT_EQ(m->steps, 4);
    EXPECT_EQ(scene->runningSequences(), 0u);
}

TEST_F(EngineFixture, SwitchingOffTheHostEndsItsSequences) {
    auto* host = scene->CreateNode("Host")->AddComponent<Mover>();
    auto* actor = scene->CreateNode("Actor")->AddComponent<Mover>();
    host->StartSequence(actor->Run());
    // The sequence works on the actor but belongs to the host that started it. Without this line
    // the ten frames, 0.167 s, would carry it past its 0.1 s wait.
    host->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(actor->steps, 1);
    host->SetEnabled(true);
    // An actor destroyed mid-sequence ends it without touching the actor.
    host->StartSequence(actor->Run());
    // The actor is gone after the next frame, so only the scene's count is read from here on.
    scene->Destroy(&actor->node());
    Frames(10);
    EXPECT_EQ(scene->runningSequences(), 0u);
}

TEST_F(EngineFixture, InstantiateKeepsLocalTransformAndIsolatesCopies) {
    Node* tmpl = scene->CreateNode("Template");
    tmpl->SetLocalPosition({1, 2, 3});
    tmpl->AddComponent<Mover>()->steps = 7;
    Node* parent = scene->CreateNode("Parent");
    parent->SetLocalPosition({10, 0, 0});
    Node* copy = scene->Instantiate(*tmpl, parent);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->localPosition(), glm::vec3(1, 2, 3));
    // The local position is kept under the new parent, so x is 10 + 1 = 11.
    EXPECT_EQ(copy->position(), glm::vec3(11, 2, 3));
    EXPECT_EQ(copy->GetComponent<Mover>()->steps, 7);
    EXPECT_NE(copy->GetComponent<Mover>(), tmpl->GetComponent<Mover>());
    EXPECT_EQ(scene->FindObjectsOfType<Mover>().size(), 2u);
}

TEST_F(EngineFixture, PersistentNodesSurviveASceneChange) {
    Node* keep = scene->CreateNode("Keep");
    keep->AddComponent<Mover>();
    Ref<Node> k(keep);
    Ref<Node> gone(scene->CreateNode("Gone"));
    engine.DontDestroyOnLoad(keep);
    engine.NewScene("Next");
    EXPECT_TRUE(k);
    EXPECT_FALSE(gone);
    EXPECT_NE(engine.FindObjectOfType<Mover>(), nullptr);
}

TEST_F(EngineFixture, ARootKeptWhileTheSceneWakesLetsTheNextRootsWake) {
    // Holds waking back until EndBuild, so log and id can be set before the first Awake. The
    // Keeper has no log and records nothing; its part is to leave the scene while the roots are
    // being woken, which must not make b or c be skipped.
    scene->BeginBuild();
    std::vector<std::string> log;
    std::vector<Recorder*> recorders{scene->CreateNode("Ads")->AddComponent<Keeper>()};
    for (const char* id : {"b", "c"}) {
        recorders.push_back(scene->CreateNode(id)->AddComponent<Recorder>());
        recorders.back()->log = &log;
        recorders.back()->id = id;
    }
    scene->EndBuild();
    EXPECT_EQ(log, (std::vector<std::string>{"b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}));
    EXPECT_NE(engine.persistentScene().FindObjectOfType<Keeper>(), nullptr);
    for (Recorder* r : recorders) r->log = nullptr;  // the log goes before the scene
}

TEST_F(EngineFixture, AStartOwedByAKeptNodeSurvivesTheSceneItLeft) {
    std::vector<std::string> log;
    scene->BeginBuild();
    Node* n = scene->CreateNode("Keeper");
    auto* keeper = n->AddComponent<Keeper>();
    auto* sibling = n->AddComponent<Recorder>();  // woken after the move
    keeper->log = sibling->log = &log;
    keeper->id = "keeper";
    sibling->id = "sibling";
    scene->EndBuild();
    engine.NewScene("Next");  // replaced before its first frame
    // The Starts still owed run before the Updates, and 1/60 s is too short for a fixed step, so
    // no FixedUpdate is expected.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"keeper.Awake", "keeper.OnEnable", "sibling.Awake",
                                             "sibling.OnEnable", "keeper.Start", "sibling.Start",
                                             "keeper.Update", "sibling.Update"}));
    // A Start owed when the node is kept later on is not lost either, nor run twice.
    log.clear();
    Node* late = engine.activeScene()->CreateNode("Late");
    auto* r = late->AddComponent<Recorder>();
    r->log = &log;
    r->id = "late";
    engine.DontDestroyOnLoad(late);
    engine.NewScene("Third");
    // Two frames, so that a Start run again on the second would be counted.
    Frames(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late.Start"), 1);
    keeper->log = sibling->log = r->log = nullptr;  // they outlive the log
}

// However long the frame, the clock moves by maximumDeltaTime at most and the fixed steps stay
// within their own cap.
TEST_F(EngineFixture, StallCatchUpIsBounded) {
    engine.Tick(5.0f);  // a long stall
    EXPECT_LE(engine.clock.stepCount, engine.clock.maxStepsPerFrame);
    EXPECT_NEAR(engine.clock.time, engine.clock.maximumDeltaTime, 1e-6);
}

}  // namespace
