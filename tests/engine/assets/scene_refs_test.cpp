#include <gtest/gtest.h>

#include "tests/engine/assets/loader_fixture.h"

namespace loader_test {
namespace {

Probe* ProbeAt(Scene& s, const char* path) {
    Node* n = s.Find(path);
    EXPECT_NE(n, nullptr) << path;
    return n ? n->GetComponent<Probe>() : nullptr;
}

TEST_F(LoaderFixture, SceneLoaderNodeKeysAndBuildingState) {
    auto scene = loader().Load("scenes/node_keys.json", 4);
    ASSERT_TRUE(scene->building());  // the engine wakes it once the old scene is gone
    EXPECT_EQ(scene->path, "scenes/node_keys.json");
    EXPECT_EQ(scene->name(), "node_keys");
    EXPECT_EQ(scene->buildIndex(), 4);
    EXPECT_EQ(Probe::wakes, 0);

    Node* a = scene->Find("A");
    Node* b = scene->Find("A/B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->tag, "T");
    EXPECT_EQ(a->layer, LayerFromName("Ground"));
    EXPECT_EQ(b->layer, 13);
    EXPECT_EQ(b->tag, "Untagged");
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(a->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(a->localScale(), glm::vec3(2));
    EXPECT_NEAR(glm::dot(a->localRotation(), EulerDegrees({0, 90, 0})), 1.0f, 1e-5f);
    EXPECT_NEAR(a->forward().x, 1.0f, 1e-5f);

    Probe* pa = a->GetComponent<Probe>();
    Probe* pb = b->GetComponent<Probe>();
    EXPECT_FALSE(pa->enabled());
    EXPECT_EQ(pa->speed, 1.0f);  // fields not given keep their defaults
    EXPECT_EQ(pa->label, "default");

    scene->EndBuild();
    EXPECT_EQ(pa->awoken, 1);  // switched off, but its node is active
    EXPECT_EQ(pb->awoken, 0);  // under an inactive node
}

TEST_F(LoaderFixture, SceneLoaderReferencesResolveAcrossTheFileAndItsPrefabs) {
    Scene& s = engine.LoadSceneFile("scenes/refs.json", 1);
    Node* player = s.Find("Runners/Player");
    Node* rival = s.Find("Runners/Rival");
    ASSERT_TRUE(player && rival);

    // Absolute, relative to the instance root, and component references.
    Probe* m = ProbeAt(s, "Manager");
    EXPECT_EQ(m->target.get(), s.Find("Runners/Player/RayBottom"));
    EXPECT_EQ(m->body.get(), s.Find("Runners/Rival/RayBottom")->GetComponent<Body>());
    ASSERT_EQ(m->targets.size(), 2u);
    EXPECT_EQ(m->targets[0].get(), nullptr);
    EXPECT_EQ(m->targets[1].get(), s.Find("Runners"));
    // A template reference is the cached template itself, outside any scene.
    EXPECT_EQ(m->tmpl.get(), loader().Prefab("prefabs/runner.json").get());
    EXPECT_EQ(m->tmpl->scene(), nullptr);
    EXPECT_EQ(ProbeAt(s, "Runners/Player/Extra")->target.get(), player);

    // References made inside the prefab point into each instance's own copy.
    for (Node* r : {player, rival}) {
        Probe* p = r->GetComponent<Probe>();
        EXPECT_EQ(p->target.get(), r->Find("RayBottom")) << r->name;
        EXPECT_EQ(p->body.get(), r->Find("RayBottom")->GetComponent<Body>()) << r->name;
        ASSERT_EQ(p->targets.size(), 2u);
        EXPECT_EQ(p->targets[0].get(), r->Find("Model/Mesh")) << r->name;
        EXPECT_EQ(p->targets[1].get(), r) << r->name;
    }
    EXPECT_EQ(ProbeAt(s, "Runners/Rival/Model/Mesh")->target.get(), rival->Find("Model"));
    EXPECT_EQ(ProbeAt(s, "Runners/Player/Model/Mesh")->target.get(), player->Find("RayBottom"));

    EXPECT_EQ(Probe::wakes, 6);  // everything in the scene woke once, the template never
    EXPECT_EQ(m->tmpl->GetComponent<Probe>()->awoken, 0);
}

TEST_F(LoaderFixture, SceneLoaderInstancesApplyOverridesOverNestedPrefabs) {
    Scene& s = engine.LoadSceneFile("scenes/refs.json");
    Node* player = s.Find("Runners/Player");
    Node* rival = s.Find("Runners/Rival");

    Probe* pp = player->GetComponent<Probe>();
    EXPECT_EQ(pp->speed, 2.0f);  // from the prefab
    EXPECT_EQ(pp->count, 7);     // overridden on the instance root
    EXPECT_EQ(pp->label, "default");
    EXPECT_EQ(rival->GetComponent<Probe>()->count, 3);

    // Instance keys: name, tag, position over the template's; layer kept.
    EXPECT_EQ(player->tag, "Player");
    EXPECT_EQ(rival->tag, "Enemy");
    EXPECT_EQ(rival->layer, LayerFromName("Player"));
    EXPECT_EQ(player->localPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(rival->localPosition(), glm::vec3(-1, 0, 0));

    // The nested model: its own fields, the runner prefab's override, the scene's override.
    ASSERT_NE(rival->Find("Model"), nullptr);
    EXPECT_EQ(rival->Find("Model")->localPosition(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(rival->Find("Model")->GetComponent<Body>()->mass, 2.0f);
    EXPECT_EQ(ProbeAt(s, "Runners/Rival/Model/Mesh")->label, "runner mesh");
    EXPECT_EQ(ProbeAt(s, "Runners/Player/Model/Mesh")->label, "player mesh");

    // Components and children added to an instance.
    ASSERT_EQ(player->components().size(), 2u);
    EXPECT_EQ(player->GetComponent<Body>()->mass, 5.0f);
    EXPECT_EQ(rival->components().size(), 1u);
    EXPECT_NE(player->Find("Extra"), nullptr);
    EXPECT_EQ(rival->Find("Extra"), nullptr);
}

TEST_F(LoaderFixture, SceneLoaderTemplateCopiesAreIndependent) {
    auto tmpl = loader().Prefab("prefabs/runner.json");
    EXPECT_EQ(loader().Prefab("prefabs/runner.json"), tmpl);  // built once
    Scene& s = engine.NewScene();
    Node* parent = s.CreateNode("Runners");
    Node* a = s.Instantiate(*tmpl, parent);
    Node* b = s.Instantiate(*tmpl, parent);
    ASSERT_NE(a, b);
    for (Node* copy : {a, b}) {
        Probe* p = copy->GetComponent<Probe>();
        EXPECT_EQ(p->target.get(), copy->Find("RayBottom"));
        EXPECT_EQ(p->body.get(), copy->Find("RayBottom")->GetComponent<Body>());
        EXPECT_EQ(p->targets[0].get(), copy->Find("Model/Mesh"));
        EXPECT_EQ(p->targets[1].get(), copy);
        EXPECT_EQ(copy->Find("Model/Mesh")->GetComponent<Probe>()->target.get(),
                  copy->Find("Model"));
        EXPECT_EQ(p->awoken, 1);
    }
    a->GetComponent<Probe>()->speed = 9;
    EXPECT_EQ(b->GetComponent<Probe>()->speed, 2.0f);
    Probe* t = tmpl->GetComponent<Probe>();
    EXPECT_EQ(t->speed, 2.0f);
    EXPECT_EQ(t->target.get(), tmpl->Find("RayBottom"));
    EXPECT_EQ(t->awoken, 0);

    // Destroying a copy leaves the template and the other copy whole.
    s.Destroy(a);
    engine.Tick(1.0f / 60);
    EXPECT_EQ(b->GetComponent<Probe>()->target.get(), b->Find("RayBottom"));
    EXPECT_EQ(t->target.get(), tmpl->Find("RayBottom"));
}

}  // namespace
}  // namespace loader_test
