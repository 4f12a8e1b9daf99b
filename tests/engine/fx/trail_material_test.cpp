/*
 * Checks two effects in a running engine: a trail that records points as its node moves, and
 * materials that each renderer owns. The fixture gives both tests a fresh scene. The trail test
 * advances time with Tick before it reads the points, while the material test compares copies
 * directly and needs no frames.
 */
#include <gtest/gtest.h>

#include "engine/app/engine.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/fx/trail_renderer.h"

using namespace engine;

namespace {

struct FxTest : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    void SetUp() override {
        engine.log.echo = false;
        scene = &engine.NewScene();
    }
};

TEST_F(FxTest, TrailRecordsSpacedPointsAndDropsOldOnes) {
    Node* hand = scene->CreateNode("Hand");
    auto* trail = hand->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i < 10; ++i) {
        hand->Translate({0.05f, 0, 0});  // half the vertex distance per frame
        engine.Tick(1.0f / 60);
    }
    // Ten frames move the hand 0.5 units, so one point per 0.1 gives about five; the tolerance of
    // one covers the first point and rounding.
    EXPECT_NEAR(trail->points().size(), 5u, 1);
    for (size_t i = 1; i < trail->points().size(); ++i)
        EXPECT_GE(glm::distance(trail->points()[i].position, trail->points()[i - 1].position),
                  0.1f - 1e-5f);

    trail->emitting = false;
    for (int i = 0; i < 20; ++i) engine.Tick(1.0f / 60);
    ASSERT_FALSE(trail->points().empty());  // the newest are younger than 0.5 s
    EXPECT_LE(trail->points().front().age, 0.5f);
    // Forty frames without emission make about 0.67 s, past the 0.5 s lifetime of even the newest
    // point.
    for (int i = 0; i < 20; ++i) engine.Tick(1.0f / 60);
    EXPECT_TRUE(trail->points().empty());

    trail->emitting = true;
    engine.Tick(1.0f / 60);
    // The hand has stood still, so an empty trail takes its first point without needing the
    // minimum distance.
    EXPECT_EQ(trail->points().size(), 1u);
    trail->SetEnabled(false);
    trail->SetEnabled(true);  // switched on again: the old ribbon is gone
    EXPECT_TRUE(trail->points().empty());
}

TEST_F(FxTest, EachRendererScrollsItsOwnMaterialCopy) {
    Node* tmpl = scene->CreateNode("Strip");
    auto* r = tmpl->AddComponent<MeshRenderer>();
    r->color = {1, 0, 0, 1};
    r->textureScale = {2, 3};
    Node* a = scene->Instantiate(*tmpl);
    Node* b = scene->Instantiate(*tmpl);
    auto& ma = a->GetComponent<MeshRenderer>()->material();
    auto& mb = b->GetComponent<MeshRenderer>()->material();
    EXPECT_EQ(ma.color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(ma.textureScale, glm::vec2(2, 3));
    EXPECT_EQ(ma.GetTextureOffset("_BaseMap"), glm::vec2(0));

    ma.SetTextureOffset("_BaseMap", ma.GetTextureOffset("_BaseMap") + glm::vec2(0, 0.01f));
    ma.SetTextureOffset("_BaseMap", ma.GetTextureOffset("_BaseMap") + glm::vec2(0, 0.01f));
    ma.SetTextureOffset("_DetailMap", {0.5f, 0});
    ma.color = {0, 1, 0, 1};
    EXPECT_FLOAT_EQ(ma.GetTextureOffset("_BaseMap").y, 0.02f);
    EXPECT_EQ(ma.GetTextureOffset("_DetailMap"), glm::vec2(0.5f, 0));
    EXPECT_EQ(mb.GetTextureOffset("_BaseMap"), glm::vec2(0));
    EXPECT_EQ(mb.color, glm::vec4(1, 0, 0, 1));
    // The template still reads zero, so changes to a copy do not write back to its source.
    EXPECT_EQ(r->material().GetTextureOffset("_BaseMap"), glm::vec2(0));
}

}  // namespace
