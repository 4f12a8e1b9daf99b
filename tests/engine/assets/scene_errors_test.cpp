#include <gtest/gtest.h>

#include "tests/engine/assets/loader_fixture.h"

namespace loader_test {
namespace {

struct BadFile {
    const char* file;       // loaded scene
    const char* errorFile;  // the file the error names
    const char* jsonPath;
    const char* says;
};

const BadFile kBadFiles[] = {
    {"scenes/bad/does_not_exist.json", "scenes/bad/does_not_exist.json", "", "cannot open"},
    {"scenes/bad/bad_json.json", "scenes/bad/bad_json.json", "", "bad JSON at line 2, column 16"},
    {"scenes/bad/nodes_not_list.json", "scenes/bad/nodes_not_list.json", "/nodes",
     "expected a list of nodes"},
    {"scenes/bad/not_a_node.json", "scenes/bad/not_a_node.json", "/nodes/0/children/0",
     "expected a node"},
    {"scenes/bad/unknown_node_key.json", "scenes/bad/unknown_node_key.json", "/nodes/0/posiiton",
     "unknown node key 'posiiton'"},
    {"scenes/bad/bad_layer.json", "scenes/bad/bad_layer.json", "/nodes/0/layer",
     "unknown layer 'Lava'"},
    {"scenes/bad/short_rotation.json", "scenes/bad/short_rotation.json", "/nodes/0/rotation",
     "expected an array of 3 numbers"},
    {"scenes/bad/unknown_type.json", "scenes/bad/unknown_type.json", "/nodes/0/components/0/type",
     "unknown component type 'Nope'"},
    {"scenes/bad/unknown_field.json", "scenes/bad/unknown_field.json", "/nodes/1/components/1/sped",
     "unknown field 'sped' of Probe"},
    {"scenes/bad/wrong_type.json", "scenes/bad/wrong_type.json",
     "/nodes/0/children/0/components/0/speed", "expected a number, got a string"},
    {"scenes/bad/bad_ref_shape.json", "scenes/bad/bad_ref_shape.json",
     "/nodes/0/components/0/target", "expected a reference"},
    {"scenes/bad/dangling.json", "scenes/bad/dangling.json", "/nodes/0/components/0/targets/1",
     "dangling reference: no node at 'A/Nope'"},
    {"scenes/bad/missing_component.json", "scenes/bad/missing_component.json",
     "/nodes/0/components/0/body", "no component of the field's type"},
    {"scenes/bad/missing_prefab.json", "scenes/bad/missing_prefab.json", "/nodes/1/prefab",
     "missing prefab 'prefabs/nope.json'"},
    {"scenes/bad/bad_in_prefab.json", "prefabs/bad_field.json", "/nodes/0/components/0/count",
     "expected an integer, got a number (prefab used at scenes/bad/bad_in_prefab.json "
     "/nodes/0/prefab)"},
    {"scenes/bad/bad_override_path.json", "scenes/bad/bad_override_path.json",
     "/nodes/0/overrides/Nope~1Deep", "no node 'Nope/Deep' in prefab 'prefabs/model.json'"},
    {"scenes/bad/bad_override_component.json", "scenes/bad/bad_override_component.json",
     "/nodes/0/overrides//Probe", "no Probe component on '.'"},
    {"scenes/bad/self_prefab.json", "prefabs/self.json", "/nodes/0/children/0/prefab",
     "prefab 'prefabs/self.json' contains itself"},
};

void PrintTo(const BadFile& bad, std::ostream* os) {
    *os << bad.file;
}

struct SceneLoaderErrors : LoaderFixture, ::testing::WithParamInterface<BadFile> {};

TEST_P(SceneLoaderErrors, NameFileAndPathAndLeaveTheActiveSceneAlone) {
    const BadFile& bad = GetParam();
    Scene& before = engine.NewScene("Before");
    try {
        engine.LoadSceneFile(bad.file);
        FAIL() << bad.file << " loaded";
    } catch (const SceneError& e) {
        EXPECT_EQ(e.file, bad.errorFile);
        EXPECT_EQ(e.jsonPath, bad.jsonPath);
        EXPECT_NE(std::string(e.what()).find(bad.says), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(bad.errorFile), std::string::npos) << e.what();
    }
    EXPECT_EQ(engine.activeScene(), &before);
    EXPECT_EQ(Probe::wakes, 0);  // nothing half-built woke
    engine.Tick(1.0f / 60);
}

INSTANTIATE_TEST_SUITE_P(Files, SceneLoaderErrors, ::testing::ValuesIn(kBadFiles),
                         [](const auto& row) {
                             std::string n = row.param.file;
                             n = n.substr(n.rfind('/') + 1);
                             n = n.substr(0, n.find('.'));
                             std::erase(n, '_');
                             return n;
                         });

TEST_F(LoaderFixture, SceneLoaderBuildListErrorsNameTheEntry) {
    EXPECT_EQ(loader().LoadBuildList("build.json").size(), 3u);
    try {
        loader().LoadBuildList("scenes/stub_menu.json");
        FAIL();
    } catch (const SceneError& e) {
        EXPECT_EQ(e.file, "scenes/stub_menu.json");
        EXPECT_NE(std::string(e.what()).find("\"scenes\""), std::string::npos);
    }
}

}  // namespace
}  // namespace loader_test
