#include "physics_fixture.h"

namespace physics_test {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, FullyLockedBodyKeepsItsPlaceUnderGravity) {
    Node* runner = Runner("Runner", {1, 5, 2});
    Steps(5);
    auto* rb = runner->GetComponent<Rigidbody>();
    EXPECT_LT(runner->position().y, 5);  // falling while free
    rb->SetConstraints(Constraints::FreezeAll);
    glm::vec3 held = runner->position();
    Steps(50);
    EXPECT_EQ(runner->position(), held);
    EXPECT_EQ(rb->velocity(), glm::vec3(0));
    rb->SetConstraints(Constraints::FreezeRotation);
    Steps(5);
    EXPECT_LT(runner->position().y, held.y);
}

TEST_F(BodyTest, SetVelocityHonoursPerAxisLocks) {
    Node* runner = Runner("Runner", {0, 0, 0}, 1, false);
    auto* rb = runner->GetComponent<Rigidbody>();
    rb->SetConstraints(Constraints::FreezeRotation | Constraints::FreezePositionX);
    rb->SetVelocity({3, 4, 5});
    EXPECT_EQ(rb->velocity(), glm::vec3(0, 4, 5));
    Steps(10);
    EXPECT_FLOAT_EQ(runner->position().x, 0);
    EXPECT_NEAR(runner->position().z, 1.0f, 1e-4f);
}

// On a mass-2 body: the velocity right after the call and after one step.
TEST_F(BodyTest, ForceModesOnAMassTwoBody) {
    struct Case {
        ForceMode mode;
        float now, afterStep;
    };
    const float dt = 0.02f;
    for (const Case& c :
         {Case{ForceMode::Impulse, 5, 5}, Case{ForceMode::VelocityChange, 10, 10},
          Case{ForceMode::Acceleration, 0, 10 * dt}, Case{ForceMode::Force, 0, 5 * dt}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Node* n = Runner("Body", {0, 0, 0}, 2, false);
        auto* rb = n->GetComponent<Rigidbody>();
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(rb->velocity().x, c.now, 1e-5f);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.afterStep, 1e-5f);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.afterStep, 1e-5f);  // forces last one step only
        scene->Destroy(n);
        Steps(1);
    }
}

// The game moves runners by shifting their nodes; velocity survives the shift,
// and a runner shifted into a wall ends outside it.
TEST_F(BodyTest, BodyShiftedIntoAWallEndsOutsideIt) {
    Box("Wall", {0, 1, 3}, {10, 4, 1});  // faces at z = 2.5 and 3.5
    Node* runner = Runner("Runner", {0, 1, 0}, 1, false);
    auto* rb = runner->GetComponent<Rigidbody>();
    rb->SetVelocity({0, 1, 0});
    runner->Translate({0, 0, 2.3f});  // the capsule now reaches 0.3 into the wall
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, 1, 1e-3f);
    Steps(30);
    EXPECT_LT(runner->position().z, 2.0f + 0.02f);
    // Pushed into it every step, it still stays close to the face.
    for (int i = 0; i < 30; ++i) {
        runner->Translate({0, 0, 0.1f});
        Steps(1);
    }
    EXPECT_LT(runner->position().z, 2.0f + 0.15f);
}

TEST_F(BodyTest, KinematicBodyFollowsItsNodeAndPushesNothingOfItself) {
    Node* runner = Runner("Runner", {0, 3, 0});
    auto* rb = runner->GetComponent<Rigidbody>();
    rb->SetKinematic(true);
    Steps(20);
    EXPECT_FLOAT_EQ(runner->position().y, 3);
    runner->Translate({0, 0, 4});
    RaycastHit hit;
    EXPECT_TRUE(world().Raycast({0, 3, 10}, {0, 0, -1}, 20, LayerMask{}, &hit));
    EXPECT_NEAR(hit.point.z, 4.5f, 2e-3f);
    rb->SetKinematic(false);
    Steps(5);
    EXPECT_LT(runner->position().y, 3);
}

// Removing the body leaves its colliders in place as static shapes; a field
// written directly (as the game may) takes effect at the next step.
TEST_F(BodyTest, RemovingTheBodyLeavesItsColliderStatic) {
    Node* a = Runner("A", {0, 5, 0});
    Node* b = Runner("B", {3, 5, 0});
    scene->Destroy(a->GetComponent<Rigidbody>());
    b->GetComponent<Rigidbody>()->isKinematic = true;
    Steps(20);
    EXPECT_FLOAT_EQ(a->position().y, 5);
    EXPECT_FLOAT_EQ(b->position().y, 5);
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({0, 10, 0}, {0, -1, 0}, 10, LayerMask{}, &hit));
    EXPECT_EQ(hit.collider->node().name, "A");
    EXPECT_EQ(hit.collider->attachedRigidbody(), nullptr);
}

TEST_F(BodyTest, RegisteredFieldsInDeclarationOrder) {
    auto names = [&](const char* type) {
        std::vector<std::string> out;
        for (auto& f : engine.registry.Find(type)->fields) out.push_back(f.name);
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names("Rigidbody"),
              (V{"mass", "useGravity", "isKinematic", "constraints", "drag", "angularDrag"}));
    EXPECT_EQ(names("BoxCollider"), (V{"isTrigger", "center", "friction", "bounciness", "size"}));
    EXPECT_EQ(names("CapsuleCollider"),
              (V{"isTrigger", "center", "friction", "bounciness", "radius", "height"}));
}

}  // namespace physics_test
