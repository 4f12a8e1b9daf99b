#include <algorithm>

#include "physics_fixture.h"

namespace physics_test {

using ContactsTest = PhysicsFixture;

// A runner falls through a trigger volume onto a floor: one enter and one exit
// for each side, one collision enter with the floor, each naming the other.
TEST_F(ContactsTest, TriggerEnterAndExitOncePerOverlapAndCollisionWithTheOther) {
    Node* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Node* gate = Box("Gate", {0, 4, 0}, {4, 1, 4}, true);
    Node* runner = Runner("Runner", {0, 7, 0});
    Listen(runner, "runner.");
    Listen(gate, "gate.");
    Listen(floor, "floor.");
    Steps(150);
    EXPECT_EQ(log, (std::vector<std::string>{"runner.Enter:Gate", "gate.Enter:Runner",
                                             "runner.Exit:Gate", "gate.Exit:Runner",
                                             "runner.Hit:Floor", "floor.Hit:Runner"}));
    EXPECT_NEAR(runner->position().y, 1.0f, 0.05f);  // resting on the floor, outside the trigger
}

// Colliders on a child of the body report to the child and to the body's node.
TEST_F(ContactsTest, ChildColliderReportsToItsNodeAndTheBodyNode) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Node* body =
        Build("Body", {0, 5, 0}, [](Node& n) { n.AddComponent<Rigidbody>()->useGravity = false; });
    Node* feet = Build(
        "Feet", {0, 0, 0},
        [](Node& n) {
            n.AddComponent<BoxCollider>()->size = {1, 1, 1};
        },
        body);
    Listen(body, "body.");
    Listen(feet, "feet.");
    Steps(1);
    body->Translate({0, -5, 0});
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"feet.Enter:Zone", "body.Enter:Zone"}));
}

// Switching a collider's node off removes it without an exit; back on, it enters again.
TEST_F(ContactsTest, DisablingRemovesWithoutExitAndEnablingAddsBack) {
    Node* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    Node* runner = Runner("Runner", {0, 0, 0}, 1, false);
    Listen(zone, "");
    Steps(1);
    runner->SetActive(false);
    Steps(2);
    EXPECT_FALSE(world().Raycast({0, 5, 0}, {0, -1, 0}, 10, LayerMask{}));
    runner->SetActive(true);
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Enter:Runner", "Enter:Runner"}));
}

// Two runners set to ignore each other pass through; without it they collide.
TEST_F(ContactsTest, IgnoredPairsPassThroughEachOther) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        Node* a = Runner(ignore ? "A2" : "A", {-2, 0, 0}, 1, false);
        Node* b = Runner(ignore ? "B2" : "B", {2, 0, 0}, 1, false);
        if (ignore)
            world().IgnoreCollision(*a->GetComponent<Collider>(), *b->GetComponent<Collider>());
        EXPECT_EQ(
            world().IsIgnoringCollision(*b->GetComponent<Collider>(), *a->GetComponent<Collider>()),
            ignore);
        a->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
        b->GetComponent<Rigidbody>()->SetVelocity({-5, 0, 0});
        Steps(40);
        if (ignore)
            EXPECT_GT(a->position().x, b->position().x);  // crossed
        else
            EXPECT_LT(a->position().x, b->position().x);  // bounced off each other
        scene->Destroy(a);
        scene->Destroy(b);
        Steps(1);
    }
}

// Ignoring a pair that already touches stops further contact at once.
TEST_F(ContactsTest, IgnoreFromACollisionCallbackLetsRunnersPass) {
    struct PassThrough : Component {
        void OnCollisionEnter(Collision& c) override {
            Physics(*this).IgnoreCollision(*node().GetComponent<Collider>(), *c.collider);
        }
    };
    Node* a = Runner("A", {-2, 0, 0}, 1, false);
    Node* b = Runner("B", {2, 0, 0}, 1, false);
    a->AddComponent<PassThrough>();
    Listen(a, "");
    for (int i = 0; i < 60; ++i) {
        a->Translate({0.1f, 0, 0});  // the game shifts runners by hand
        Steps(1);
    }
    EXPECT_GT(a->position().x, b->position().x + 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Hit:B"}));
}

// A trigger callback that destroys the entering object (and one that switches
// itself off) leaves the rest of the dispatch safe.
TEST_F(ContactsTest, CallbackThatDestroysTheOtherObjectDoesNotCrash) {
    struct Killer : Component {
        void OnTriggerEnter(Collider& other) override { scene().Destroy(&other.node()); }
    };
    Node* zone = Box("Zone", {0, 0, 0}, {10, 2, 10}, true);
    zone->AddComponent<Killer>();
    Listen(zone, "zone.");
    std::vector<Node*> runners;
    for (int i = 0; i < 3; ++i) {
        runners.push_back(Runner("R" + std::to_string(i), {i * 2.0f - 2, 0, 0}, 1, false));
        Listen(runners.back(), "r.");
    }
    Steps(3);
    for (const char* name : {"R0", "R1", "R2"}) {
        EXPECT_EQ(scene->Find(name), nullptr);
        // The zone's log, after the killer on the same node, still hears each entry once.
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string("zone.Enter:") + name), 1);
    }
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(), [](auto& l) { return l.find("Exit") != l.npos; }), 0);
    Steps(3);
}

}  // namespace physics_test
