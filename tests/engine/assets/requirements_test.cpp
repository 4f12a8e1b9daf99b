// Declared requirements are checked once a file is built: the error names the
// JSON path where the missing piece belongs, also for components copied from
// a prefab (its instance's overrides) and for templates referenced as-is.
#include "engine/core/requirements.h"

#include <gtest/gtest.h>

#include "engine/core/type_registry.h"
#include "tests/engine/assets/loader_fixture.h"

namespace loader_test {
namespace {

// Holds the two shapes of reference that can be required: a single one and a list. A Ref<Node> may
// name any node, so the Body it needs there is declared at registration, while a Ref<Body> already
// says its type.
struct Needy : Component {
    Ref<Node> target;
    std::vector<Ref<Body>> bodies;
};

struct Requirements : LoaderFixture {
    void SetUp() override {
        LoaderFixture::SetUp();
        // Four demands: target is set and its node has a Body, bodies has at least two entries, a
        // Body sits beside the Needy, and a Single is somewhere in the scene.
        engine.registry.Register<Needy>("Needy")
            .field("target", &Needy::target, RequiredWith<Body>())
            .field("bodies", &Needy::bodies, Required{2})
            .needsOnNode<Body>()
            .needsInScene<Single>();
    }
    // Hands back the error for the caller to examine. A build that succeeds is marked as a failure
    // with ADD_FAILURE, since FAIL cannot be used in a function that returns a value; the empty
    // error then fails the caller's checks as well.
    SceneError LoadFails(const char* json) {
        try {
            loader().Build(nlohmann::json::parse(json), "scene.json", -1);
        } catch (const SceneError& e) {
            return e;
        }
        ADD_FAILURE() << "loaded: " << json;
        return SceneError("", "", "");
    }
};

TEST_F(Requirements, NameWhereTheMissingPieceBelongs) {
    // Several rows break more than one demand, and the expected error shows which is found first.
    // The first row lacks target, bodies and a Single, yet target is named: fields come in the
    // order they were registered, then the Body on the node, then the Single in the scene.
    struct Row {
        const char* json;
        const char* path;
        const char* says;
    } rows[] = {
        {R"({"nodes": [{"name": "A", "components": [{"type": "Body"}, {"type": "Needy"}]}]})",
         "/nodes/0/components/1/target", "Needy: \"target\" is not set"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Body"},
              {"type": "Needy", "target": "B"}]}, {"name": "B"}]})",
         "/nodes/0/components/1/target", "\"target\" names node 'B', which has no Body"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Body"},
              {"type": "Needy", "target": "A", "bodies": ["A"]}]}]})",
         "/nodes/0/components/1/bodies", "holds 1 entries, at least 2 needed"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Body"},
              {"type": "Needy", "target": "A", "bodies": ["A", null]}]}]})",
         "/nodes/0/components/1/bodies/1", "\"bodies\" entry 1 is not set"},
        {R"({"nodes": [{"name": "A", "children": [{"name": "C", "components": [
              {"type": "Needy", "target": "A", "bodies": ["A", "A"]}]}],
              "components": [{"type": "Body"}]}]})",
         "/nodes/0/children/0/components/0", "needs a Body on its node 'C'"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Body"},
              {"type": "Needy", "target": "A", "bodies": ["A", "A"]}]}]})",
         "/nodes/0/components/1", "needs a Single in the scene"},
        {R"({"nodes": [{"prefab": "prefabs/needy.json"}]})",
         "/nodes/0/overrides/Inner/Needy/target", "\"target\" is not set"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Probe",
              "tmpl": {"prefab": "prefabs/needy.json"}}]}]})",
         "/nodes/0/components/0/tmpl", "(in the template 'Needy' referenced here)"},
    };
    for (const Row& r : rows) {
        SceneError e = LoadFails(r.json);
        // This holds for the two prefab rows too: the error points into the scene that uses the
        // prefab, not into the prefab's own file.
        EXPECT_EQ(e.file, "scene.json");
        EXPECT_EQ(e.jsonPath, r.path) << e.what();
        EXPECT_NE(e.reason.find(r.says), std::string::npos) << e.what();
    }
    // The last row holds a Probe, and it has not woken: requirements are checked before components
    // wake.
    EXPECT_EQ(Probe::wakes, 0);
}

TEST_F(Requirements, AreMetByOverridesOfAPrefabInstance) {
    // The prefab that is refused in the table above passes once its overrides fill both fields.
    // Naming the same node twice is enough for two entries, and the Single may sit under another
    // root.
    auto scene = loader().Build(nlohmann::json::parse(R"({"nodes": [
        {"name": "S", "components": [{"type": "Single"}]},
        {"prefab": "prefabs/needy.json", "overrides": {"Inner": {"Needy": {
            "target": "./Inner", "bodies": ["./Inner", "./Inner"]}}}}]})"),
                                "scene.json", -1);
    EXPECT_NE(scene, nullptr);
}

// A thousand components each asking for something in the scene: the trees
// are looked through once, one component of each type, not once per ask.
TEST_F(Requirements, ASceneIsLookedThroughOnceForEveryAsk) {
    std::vector<std::shared_ptr<Node>> roots;
    for (int i = 0; i < 1000; ++i) {
        roots.push_back(std::make_shared<Node>("Hurdle"));
        roots.back()->Attach(std::make_shared<Body>());
    }
    // On the last root, so it is found only if the walk reaches the end of the list.
    roots.back()->Attach(std::make_shared<Single>());
    const SceneContents contents(&roots);
    int looks = 0;
    // No Needy is there, so an ask cannot stop early and must try both types. That makes 2 x 1000
    // = 2000 looks; trying all 1001 components per ask would make about a million.
    for (int ask = 0; ask < 1000; ++ask)
        EXPECT_FALSE(contents.Holds([&](const Component& c) {
            ++looks;
            return dynamic_cast<const Needy*>(&c) != nullptr;
        }));
    EXPECT_TRUE(contents.Holds([](const Component& c) { return dynamic_cast<const Single*>(&c); }));
    EXPECT_EQ(looks, 2 * 1000) << "two types of component, each looked at once per ask";
}

}  // namespace
}  // namespace loader_test
