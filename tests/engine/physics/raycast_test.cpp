#include "physics_fixture.h"

namespace physics_test {

using RaycastTest = PhysicsFixture;

// Layer masks select, triggers are never hit, the nearest hit wins, and a ray
// that starts inside a collider does not hit that collider.
TEST_F(RaycastTest, HonoursTheLayerMaskSkipsTriggersAndFindsTheNearest) {
    Node* near = Box("Near", {0, 0, 3}, {2, 2, 1});
    near->layer = 8;
    Box("Far", {0, 0, 6}, {2, 2, 1});
    Box("Fog", {0, 0, 1.5f}, {2, 2, 1}, true);
    Node* self = Box("Self", {0, 0, 0}, {1, 1, 1});
    self->layer = 8;
    struct Case {
        LayerMask mask;
        const char* hit;
        float distance;
    };
    for (const Case& c : {Case{LayerMask{}, "Near", 2.5f}, Case{LayerMask::Of(0), "Far", 5.5f},
                          Case{LayerMask::Of(8), "Near", 2.5f}, Case{LayerMask{0}, nullptr, 0}}) {
        RaycastHit hit;
        bool got = world().Raycast({0, 0, 0}, {0, 0, 2}, 20, c.mask, &hit);
        SCOPED_TRACE(c.mask.bits);
        ASSERT_EQ(got, c.hit != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.collider->node().name, c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    }
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, 2, LayerMask{}));  // too short
}

// Shifting a body's node between steps moves it for the next ray at once.
TEST_F(RaycastTest, FindsABodyAtItsNewPlaceRightAfterANodeShift) {
    Node* runner = Runner("Runner", {0, 0, 0}, 1, false);
    Node* wall = Box("Wall", {0, 0, 0}, {1, 1, 1});
    wall->SetPosition({10, 0, 0});  // a static collider moved by hand, too
    Steps(1);
    runner->Translate({0, 0, 20});
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({0, 5, 20}, {0, -1, 0}, 10, LayerMask{}, &hit));
    EXPECT_EQ(hit.collider->node().name, "Runner");
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    EXPECT_FALSE(world().Raycast({0, 5, 0}, {0, -1, 0}, 10, LayerMask{}));
    ASSERT_TRUE(world().Raycast({10, 5, 0}, {0, -1, 0}, 10, LayerMask{}, &hit));
    EXPECT_EQ(hit.collider->node().name, "Wall");
}

}  // namespace physics_test
