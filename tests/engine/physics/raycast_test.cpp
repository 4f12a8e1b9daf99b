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

namespace physics_test {

// A ray straight down onto the middle of a long platform hits it. Bullet's
// own cast, which iterates towards the surface, lost this one: the runner
// above it read as airborne.
TEST_F(RaycastTest, FindsTheFloorOfALongPlatform) {
    Box("Platform", {0, -0.5f, 383.5f}, {10, 1, 141});
    Steps(1);
    RaycastHit hit;
    // Exactly where a runner's ground ray started in a race (0.1 above the top).
    const glm::vec3 from{-0x1.84bc4ap+1f, 0x1.9663bp-4f, 0x1.55b96ep+8f};
    ASSERT_TRUE(world().Raycast(from, {0, -1, 0}, 0.8f, LayerMask{}, &hit));
    EXPECT_EQ(hit.collider->node().name, "Platform");
    EXPECT_NEAR(hit.distance, from.y, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
}

// Rays meet the course wherever it lies: a floor too wide for the grid's
// cells, a wall that spans many of them, a box moved by hand into other cells,
// and a ray long enough to cross the whole grid.
TEST_F(RaycastTest, FindsStaticsAcrossTheGrid) {
    Box("Sea", {0, -20, 0}, {5000, 1, 5000});
    Box("Wall", {30, 2, 100}, {1, 4, 180});
    Node* moved = Box("Moved", {0, 0, 0}, {2, 2, 2});
    moved->SetPosition({-60, 0, 250});
    struct Case {
        glm::vec3 from, dir;
        float length;
        const char* hit;
    };
    for (const Case& c :
         {Case{{1000, 0, -900}, {0, -1, 0}, 30, "Sea"}, Case{{25, 2, 40}, {1, 0, 0}, 10, "Wall"},
          Case{{25, 2, 185}, {1, 0, 0}, 10, "Wall"}, Case{{-60, 5, 250}, {0, -1, 0}, 10, "Moved"},
          Case{{0, 5, 0}, {0, -1, 0}, 10, nullptr},  // where Moved was
          Case{{-3000, 2, 100}, {1, 0, 0}, INFINITY, "Wall"}}) {
        RaycastHit hit;
        bool got = world().Raycast(c.from, c.dir, c.length, LayerMask{}, &hit);
        SCOPED_TRACE(c.hit ? c.hit : "nothing");
        ASSERT_EQ(got, c.hit != nullptr);
        if (got) {
            EXPECT_EQ(hit.collider->node().name, c.hit);
        }
    }
}

}  // namespace physics_test
