/*
 * Gives the loader input it must refuse and checks that the SceneError tells where the fault is
 * and why. A table of bad files drives one parameterised test, which also checks that the scene
 * active before the load stays active and that nothing woke. The other tests cover the limits on
 * nested nodes, values and prefabs, partly with files they write themselves, and the error for a
 * bad build list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/assets/loader_fixture.h"

namespace loader_test {
namespace {

// One expected failure. The two file names differ when the fault lies in a prefab that the scene
// uses. An empty jsonPath goes with a file that can't be opened or parsed, where there is no place
// in the JSON to name.
struct BadFile {
    const char* file;       // loaded scene
    const char* errorFile;  // the file the error names
    const char* jsonPath;
    // Just a part of the message, looked for anywhere in it.
    const char* says;
};

// The paths are JSON pointers, in which "~1" stands for a slash within a key, so "Nope~1Deep" is
// the override key "Nope/Deep". The large integers show why ranges are checked before a value is
// stored: cut to 32 bits, 4294967307 would become 11 and 4294967297 would become 1, both harmless
// looking. The position of -3e+38 would still fit a float, but it is beyond what a scene accepts.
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
    {"scenes/bad/prefab_cycle.json", "prefabs/cycle_b.json", "/nodes/0/children/0/prefab",
     "prefab 'prefabs/cycle_a.json' contains itself (" VAULTLINE_FIXTURES
     "/prefabs/cycle_a.json -> " VAULTLINE_FIXTURES "/prefabs/cycle_b.json -> " VAULTLINE_FIXTURES
     "/prefabs/cycle_a.json)"},
    // Numbers: finite, within the scene's magnitude, never wrapped into a field.
    {"scenes/bad/number_overflow.json", "scenes/bad/number_overflow.json", "",
     "bad JSON: number overflow parsing '1e999'"},
    {"scenes/bad/far_platform.json", "scenes/bad/far_platform.json", "/nodes/0/position",
     "[2]: -3e+38 is out of range"},
    {"scenes/bad/huge_float.json", "scenes/bad/huge_float.json", "/nodes/0/components/0/speed",
     "1e+300 is out of range"},
    {"scenes/bad/int_wrap.json", "scenes/bad/int_wrap.json", "/nodes/0/components/0/count",
     "4294967307 is out of range"},
    {"scenes/bad/layer_wrap.json", "scenes/bad/layer_wrap.json", "/nodes/0/layer",
     "4294967297 is out of range"},
    {"scenes/bad/billion_particles.json", "scenes/bad/billion_particles.json",
     "/nodes/0/components/0/maxParticles",
     "ParticleSystem: \"maxParticles\" is 1000000000, outside 0 to 100000"},
    {"scenes/bad/endless_trail.json", "scenes/bad/endless_trail.json", "/nodes/0/components/0/time",
     "TrailRenderer: \"time\" is 1000000, outside 0 to 60"},
};

// GoogleTest finds this overload by itself and prints the file name for a failing case instead of
// the struct's bytes.
void PrintTo(const BadFile& bad, std::ostream* os) {
    *os << bad.file;
}

struct SceneLoaderErrors : LoaderFixture, ::testing::WithParamInterface<BadFile> {};

TEST_P(SceneLoaderErrors, NameFileAndPathAndLeaveTheActiveSceneAlone) {
    const BadFile& bad = GetParam();
    // A known scene has to be active first, or the test couldn't tell whether the failed load
    // replaced it.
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
    // The old scene must still be able to run a frame after the failed load.
    engine.Tick(1.0f / 60);
}

INSTANTIATE_TEST_SUITE_P(Files, SceneLoaderErrors, ::testing::ValuesIn(kBadFiles),
                         [](const auto& row) {
                             // Test names can't contain slashes or dots, so
                             // "scenes/bad/bad_json.json" is cut to "bad_json.json", then to
                             // "bad_json", and ends as "badjson". The results must differ between
                             // rows, because GoogleTest refuses duplicate names.
                             std::string n = row.param.file;
                             n = n.substr(n.rfind('/') + 1);
                             n = n.substr(0, n.find('.'));
                             std::erase(n, '_');
                             return n;
                         });

// Nesting has limits, so no file can exhaust the stack or build a path per level.
TEST_F(LoaderFixture, DeepNestingIsRefusedWhereItGoesTooDeep) {
    std::string deepNode = "/nodes/0";
    // The first node is level 1, so the loop starts at 1 and adds 127 steps for a limit of 128.
    // The result is the path of the deepest node allowed, and the first row expects the error one
    // child further down.
    for (int i = 1; i < kMaxNodeDepth; ++i) deepNode += "/children/0";
    const struct {
        const char* file;
        std::string path;
        const char* says;
    } rows[] = {
        {"scenes/bad/deep_children.json", deepNode + "/children/0", "nodes nested more than 128"},
        {"scenes/bad/deep_values.json", "/nodes/0/components/0/label/0/0/0",
         "values nested more than 512 deep"},
    };
    for (auto& r : rows) {
        try {
            engine.LoadSceneFile(r.file);
            ADD_FAILURE() << r.file << " loaded";
        } catch (const SceneError& e) {
            // Only the start of the path is compared, as the row for nested values gives just the
            // first steps below label.
            EXPECT_EQ(e.jsonPath.substr(0, r.path.size()), r.path) << r.file;
            EXPECT_NE(e.reason.find(r.says), std::string::npos) << e.what();
        }
    }
    // Twenty thousand levels, the depth that overflowed the stack.
    std::string text;
    // Each round opens a node and its list of children, and the second loop closes both again with
    // "]}". The "{}" between the loops is the innermost node.
    for (int i = 0; i < 20000; ++i) text += R"({"name": "n", "children": [)";
    text += "{}";
    for (int i = 0; i < 20000; ++i) text += "]}";
    const std::string file = ::testing::TempDir() + "deep20000.json";
    std::ofstream(file) << R"({"nodes": [)" << text << "]}";
    EXPECT_THROW(engine.LoadSceneFile(file), SceneError);
}

// Writes a chain of prefabs from 0.json to 16.json, in which each holds an instance of the next
// and the last is a plain node. A scene that starts at 1.json goes through 16 of them and loads,
// while one that starts at 0.json goes through 17 and is refused.
TEST_F(LoaderFixture, PrefabsNestAtMostSixteenDeep) {
    const std::string dir = ::testing::TempDir() + "prefab_chain/";
    std::filesystem::create_directories(dir);
    for (int i = 0; i <= kMaxPrefabDepth; ++i)
        std::ofstream(dir + std::to_string(i) + ".json")
            << (i == kMaxPrefabDepth ? R"({"nodes": [{"name": "last"}]})"
                                     : R"({"nodes": [{"name": "p", "children": [{"prefab": ")" +
                                           dir + std::to_string(i + 1) + R"(.json"}]}]})");
    std::ofstream(dir + "scene.json") << R"({"nodes": [{"prefab": ")" << dir << "1.json\"}]}";
    EXPECT_NO_THROW(engine.LoadSceneFile(dir + "scene.json"));  // 16 prefabs deep
    // The same loader has already loaded 1.json to 16.json for the scene before, so the limit must
    // also hold for a chain it has met.
    std::ofstream(dir + "scene.json") << R"({"nodes": [{"prefab": ")" << dir << "0.json\"}]}";
    try {
        engine.LoadSceneFile(dir + "scene.json");
        ADD_FAILURE() << "17 prefabs deep loaded";
    } catch (const SceneError& e) {
        EXPECT_NE(e.reason.find("prefabs nested more than 16 deep"), std::string::npos) << e.what();
    }
}

TEST_F(LoaderFixture, SceneLoaderBuildListErrorsNameTheEntry) {
    // The list is accepted although its last entry is a scene with an unknown component type. That
    // fault shows when the scene itself is loaded.
    EXPECT_EQ(loader().LoadBuildList("build.json").size(), 3u);
    try {
        // A scene file is passed where a build list belongs, and the message must name the key
        // that was expected.
        loader().LoadBuildList("scenes/stub_menu.json");
        FAIL();
    } catch (const SceneError& e) {
        EXPECT_EQ(e.file, "scenes/stub_menu.json");
        EXPECT_NE(std::string(e.what()).find("\"scenes\""), std::string::npos);
    }
}

}  // namespace
}  // namespace loader_test
