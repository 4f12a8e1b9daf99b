// Damaged model files: each is one small change to a sound skinned, animated
// .glb. Every one is refused with one error line, and none crashes, reads
// past a buffer or wakes a renderer on nodes that are not there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/assets/gltf_model.h"
#include "engine/assets/scene_loader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The binary chunk: three vertices, their joints and weights, two inverse
// bind matrices, and a clip of two rotation keys.
struct Bin {
    float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // Four slots for each vertex, holding places in the skin's joint list and not node numbers: 0
    // is Hip (node 2) and 1 is Leg (node 3).
    uint8_t joints[12] = {0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0};
    float weights[12] = {0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0};
    float inverseBind[32] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                             1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float times[2] = {0, 1};
    // Quaternions in the order x, y, z, w: no turn, then a quarter turn about y, whose half angle
    // of 45 degrees gives 0.7071068 twice.
    float rotations[8] = {0, 0, 0, 1, 0, 0.7071068f, 0, 0.7071068f};
};
// The struct is written out byte for byte, and the bufferViews in SoundModel count on there being
// no gaps: 36 + 12 + 48 + 128 + 8 + 32 = 264. A field that is added or resized must be matched by
// the offsets and lengths there.
static_assert(sizeof(Bin) == 264);

// Parses a new document on each call, so a test can damage its copy freely. The skin lists nodes 2
// and 3, the clip turns node 3, and accessor n reads bufferView n. The damages below reach entries
// by these numbers, so new entries belong at the end of their lists.
json SoundModel() {
    return json::parse(R"({
 "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
 "nodes": [{"name": "Root", "children": [1, 2]},
           {"name": "Body", "mesh": 0, "skin": 0},
           {"name": "Hip", "children": [3]},
           {"name": "Leg", "translation": [0, 1, 0]}],
 "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 1, "WEIGHTS_0": 2}}]}],
 "skins": [{"joints": [2, 3], "inverseBindMatrices": 3}],
 "animations": [{"name": "Run", "channels": [{"sampler": 0,
                                              "target": {"node": 3, "path": "rotation"}}],
                 "samplers": [{"input": 4, "output": 5}]}],
 "buffers": [{"byteLength": 264}],
 "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                 {"buffer": 0, "byteOffset": 36, "byteLength": 12},
                 {"buffer": 0, "byteOffset": 48, "byteLength": 48},
                 {"buffer": 0, "byteOffset": 96, "byteLength": 128},
                 {"buffer": 0, "byteOffset": 224, "byteLength": 8},
                 {"buffer": 0, "byteOffset": 232, "byteLength": 32}],
 "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                "min": [0, 0, 0], "max": [1, 1, 0]},
               {"bufferView": 1, "componentType": 5121, "count": 3, "type": "VEC4"},
               {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC4"},
               {"bufferView": 3, "componentType": 5126, "count": 2, "type": "MAT4"},
               {"bufferView": 4, "componentType": 5126, "count": 2, "type": "SCALAR",
                "min": [0], "max": [1]},
               {"bufferView": 5, "componentType": 5126, "count": 2, "type": "VEC4"}]
})");
}

// The chunks of a .glb are multiples of four bytes long. A size that already is one gets nothing
// added: 264 stays 264, while 265 would become 268.
void Pad(std::string& s, char with) {
    while (s.size() % 4) s += with;
}

// Copies the bytes in the machine's own order, which is the order a .glb wants on a little-endian
// machine.
void Put32(std::string& out, uint32_t v) {
    out.append(reinterpret_cast<const char*>(&v), 4);
}

std::string Glb(const json& doc, const Bin& bin) {
    std::string text = doc.dump(), bytes(reinterpret_cast<const char*>(&bin), sizeof bin);
    // Padding comes before the lengths are written, because they include it. The JSON is filled
    // with spaces, which a parser skips; a zero byte there would be a syntax error.
    Pad(text, ' ');
    Pad(bytes, '\0');
    std::string out = "glTF";
    Put32(out, 2);
    // The length of the whole file: a 12-byte header, and in front of each chunk 8 bytes for its
    // length and type.
    Put32(out, static_cast<uint32_t>(12 + 8 + text.size() + 8 + bytes.size()));
    Put32(out, static_cast<uint32_t>(text.size()));
    out += "JSON" + text;
    Put32(out, static_cast<uint32_t>(bytes.size()));
    // The explicit 4 keeps the zero byte that ends the chunk's type; read as a plain C string, the
    // literal would stop after three letters.
    out += std::string("BIN\0", 4) + bytes;
    return out;
}

// make gets a sound document and sound bytes just before they are written, and may change either.
// The name becomes part of a test's name, so it must be unique and hold just letters, digits and
// underscores.
struct Damage {
    const char* name;
    std::function<void(json&, Bin&)> make;
};

const float kNaN = std::nanf("");

const Damage kDamages[] = {
    // Counts and offsets whose byte size wraps around 64 bits: 3 x this count
    // is 2 (mod 2^64), and 12 x (count - 1) is -4.
    {"CountWrapsTheByteSize",
     [](json& j, Bin&) { j["accessors"][0]["count"] = uint64_t{6148914691236517206}; }},
    {"OffsetWrapsTheByteSize",
     [](json& j, Bin&) { j["accessors"][2]["byteOffset"] = ~uint64_t{0} - 7; }},
    {"ViewRunsPastItsBuffer", [](json& j, Bin&) { j["bufferViews"][0]["byteLength"] = 4000; }},
    {"AccessorRunsPastItsView", [](json& j, Bin&) { j["accessors"][0]["count"] = 4; }},
    {"StrideShorterThanAnElement", [](json& j, Bin&) { j["bufferViews"][0]["byteStride"] = 4; }},
    {"DataFreeAccessorOfBillions",
     [](json& j, Bin&) {
         // An accessor without a view stands for zeros, so no buffer puts a bound on its count. At
         // 12 bytes a position, 2^40 of them would ask for 12 TiB.
         j["accessors"][0].erase("bufferView");
         j["accessors"][0]["count"] = uint64_t{1} << 40;
     }},
    {"NoSuchBufferView", [](json& j, Bin&) { j["accessors"][0]["bufferView"] = 9; }},
    // Indices that name what is not there.
    {"JointNamesNoNode",
     [](json& j, Bin&) {
         j["skins"][0]["joints"] = {2, 99};
     }},
    {"NegativeJoint",
     [](json& j, Bin&) {
         j["skins"][0]["joints"] = {-1, 3};
     }},
    {"AMillionJoints",
     [](json& j, Bin&) {
         // Node 3 exists, so the number of joints is what is wrong here. The inverse bind matrices
         // go too, as otherwise their count of 2 would be a second reason to refuse the file.
         j["skins"][0]["joints"] = std::vector<int>(1000000, 3);
         j["skins"][0].erase("inverseBindMatrices");
     }},
    {"VertexJointPastTheSkin", [](json&, Bin& b) { b.joints[5] = 7; }},
    {"NodeMeshNotThere", [](json& j, Bin&) { j["nodes"][1]["mesh"] = 4; }},
    {"NodeSkinNotThere", [](json& j, Bin&) { j["nodes"][1]["skin"] = 2; }},
    {"SceneNotThere", [](json& j, Bin&) { j["scene"] = 3; }},
    {"NodeIsItsOwnAncestor", [](json& j, Bin&) { j["nodes"][3]["children"] = {2}; }},
    {"NodeWithTwoParents", [](json& j, Bin&) { j["nodes"][1]["children"] = {3}; }},
    {"FlatMatrixMakesNoRotation",
     [](json& j, Bin&) { j["nodes"][3]["matrix"] = std::vector<int>(16, 0); }},
    {"MaterialNotThere", [](json& j, Bin&) { j["meshes"][0]["primitives"][0]["material"] = 2; }},
    {"IndicesOfFloats",
     [](json& j, Bin&) {
         // This becomes accessor 6, after the sound model's 0 to 5. It reads the two key times, so
         // its bytes are all there and it is the type that cannot serve for indices.
         j["accessors"].push_back(
             {{"bufferView", 4}, {"componentType", 5126}, {"count", 2}, {"type", "SCALAR"}});
         j["meshes"][0]["primitives"][0]["indices"] = 6;
     }},
    // Clips that sampling would read past.
    {"NaNKeyTimes",
     [](json&, Bin& b) {
         // Any ordered comparison with NaN is false, so a check that looks for a time smaller than
         // the one before would let these through.
         b.times[0] = kNaN;
         b.times[1] = kNaN;
     }},
    {"KeyTimesOutOfOrder",
     [](json&, Bin& b) {
         b.times[0] = 1;
         b.times[1] = 0;
     }},
    {"InfiniteKeyValue", [](json&, Bin& b) { b.rotations[5] = INFINITY; }},
    {"SamplerNotThere", [](json& j, Bin&) { j["animations"][0]["channels"][0]["sampler"] = 5; }},
    {"AnimatedNodeNotThere",
     [](json& j, Bin&) { j["animations"][0]["channels"][0]["target"]["node"] = 40; }},
    {"FewerValuesThanKeys", [](json& j, Bin&) { j["accessors"][5]["count"] = 1; }},
};

// Serves the table of damages and also plain TEST_F tests, which have no parameter, so SetUp and
// the helpers must not call GetParam.
struct DamagedModel : ::testing::TestWithParam<Damage> {
    fs::path dir;
    void SetUp() override {
        // The process number keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("vaultline_damaged_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string WriteModel(const std::string& name, const json& doc, const Bin& bin) {
        const fs::path file = dir / name;
        // Binary mode matters, as text mode may rewrite bytes that look like line ends on some
        // platforms.
        std::ofstream(file, std::ios::binary) << Glb(doc, bin);
        return file.string();
    }
};

// The ground under the damaged cases: if the sound model were refused too, they would pass
// whatever their damage did.
TEST_F(DamagedModel, TheSoundModelLoadsWhole) {
    std::string error;
    auto m = LoadGltfModel(WriteModel("sound.glb", SoundModel(), Bin{}), error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->skins.at(0).joints.size(), 2u);
    EXPECT_EQ(m->meshes.at(0).primitives.at(0).joints.at(1), glm::u16vec4(0, 1, 0, 0));
    ASSERT_TRUE(m->FindClip("Run"));
}

TEST_P(DamagedModel, IsRefusedWithOneErrorLine) {
    json doc = SoundModel();
    Bin bin;
    GetParam().make(doc, bin);
    const std::string file = WriteModel("damaged.glb", doc, bin);
    // Both ways of reading must refuse the file, so a bad vertex joint counts even when the caller
    // asks for no geometry.
    for (GltfRead read : {GltfRead::Everything, GltfRead::WithoutGeometry}) {
        std::string error;
        EXPECT_FALSE(LoadGltfModel(file, error, read));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedModel, ::testing::ValuesIn(kDamages),
                         [](const auto& p) { return std::string(p.param.name); });

// Through the game: a scene's model, and the clips an animator plays.
struct DamagedModelInScene : DamagedModel {
    Engine engine;
    void SetUp() override {
        // The base goes first because it sets dir, which assetRoot is taken from below.
        DamagedModel::SetUp();
        engine.log.echo = false;
        engine.assetRoot = dir.string();
    }
};

TEST_F(DamagedModelInScene, ASceneWithADamagedModelFailsNamingTheFile) {
    json doc = SoundModel();
    doc["skins"][0]["joints"] = {2, 99};
    WriteModel("rig.glb", doc, Bin{});
    std::ofstream(dir / "scene.json") << R"({"nodes": [{"name": "Runner", "model": "rig.glb"}]})";
    try {
        engine.LoadSceneFile("scene.json");
        FAIL() << "the scene loaded";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("rig.glb"), std::string::npos) << e.what();
    }
}

// A clip the animator cannot trust is not played: the rig keeps its rest
// pose, and the log says once which file is at fault.
TEST_F(DamagedModelInScene, DamagedClipsLeaveTheRestPose) {
    std::ofstream(dir / "machine.json") << R"({"defaultState": "Run", "states": [
        {"name": "Run", "motion": {"file": "clips.glb", "clip": "Run", "loop": true}}]})";
    // The sound clip goes first to show that the state machine, the node names and the ticks do
    // move the leg. Without that, a leg at rest in the damaged pass would prove nothing.
    for (bool damaged : {false, true}) {
        Bin bin;
        if (damaged) bin.times[0] = bin.times[1] = kNaN;
        WriteModel("clips.glb", SoundModel(), bin);
        // A new engine for each pass starts with an empty log and has loaded nothing from the
        // clips.glb of the pass before.
        Engine fresh;
        fresh.log.echo = false;
        fresh.assetRoot = dir.string();
        fresh.headless = false;  // headless runs pose no skeletons
        Scene& s = fresh.NewScene();
        Node* rig = s.CreateNode("Rig");
        Node* leg = s.CreateNode("Leg", rig);
        auto* anim = rig->AddComponent<Animator>();
        anim->controller = "machine.json";
        // Thirty ticks make half a second, about the middle of the one-second clip. A turn of some
        // 45 degrees gives y = sin(22.5 degrees), about 0.38, well clear of the 0.1 asked for.
        for (int i = 0; i < 30; ++i) fresh.Tick(1.0f / 60);
        const glm::quat r = leg->localRotation();
        if (!damaged) {
            EXPECT_GT(std::abs(r.y), 0.1f) << "the sound clip turns the leg";
            continue;
        }
        // glm::quat takes w first, unlike the file's x, y, z, w, so this is no turn at all.
        EXPECT_EQ(r, glm::quat(1, 0, 0, 0)) << "rest pose";
        int errors = 0;
        for (auto& l : fresh.log.lines())
            errors += l.level == Log::Level::Error && l.text.find("clips.glb") != std::string::npos;
        // The clip is asked for through thirty ticks, yet the fault is logged once and not on each
        // tick.
        EXPECT_EQ(errors, 1);
    }
}

}  // namespace
}  // namespace engine
