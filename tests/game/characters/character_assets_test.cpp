// The committed character files: every model loads with the shared skeleton
// and a skin, the clips file holds every clip a state machine names, and the
// prefabs keep the presenter's invariants.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/anim/animation_assets.h"
#include "engine/assets/gltf_model.h"
#include "engine/fx/skinned_mesh_renderer.h"
#include "engine/fx/trail_renderer.h"
#include "game/common/characters.h"
#include "game/menu/change_animator.h"
#include "tests/game/characters/character_fixture.h"

namespace game {
namespace {

// The 19 joints that bodies and clips must share. Tests compare whole sets, so an extra joint
// fails just as a missing or renamed one does.
const std::set<std::string> kSkeleton = {"pelvis",      "spine",       "chest",       "neck",
                                         "head",        "shoulder.L",  "shoulder.R",  "upper_arm.L",
                                         "upper_arm.R", "lower_arm.L", "lower_arm.R", "hand.L",
                                         "hand.R",      "upper_leg.L", "upper_leg.R", "lower_leg.L",
                                         "lower_leg.R", "foot.L",      "foot.R"};

// A failed load is recorded here but does not stop the test, and the result is then null. Callers
// assert on it before they use it.
std::shared_ptr<const engine::ModelAsset> Load(const std::string& file) {
    std::string error;
    auto m = engine::LoadGltfModel(std::string(VAULTLINE_ASSETS) + "/" + file, error);
    EXPECT_TRUE(m) << file << ": " << error;
    return m;
}

// A skin lists its joints as indexes into the model's nodes, so each name is looked up there.
std::set<std::string> JointNames(const engine::ModelAsset& m, const engine::ModelSkin& skin) {
    std::set<std::string> names;
    for (int j : skin.joints) names.insert(m.nodes[static_cast<size_t>(j)].name);
    return names;
}

// Model files are named in lower case while keys are not: "Repairer" gives
// "characters/repairer.glb".
std::string FileOf(const std::string& key) {
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    return "characters/" + lower + ".glb";
}

// Joins the engine fixture with a character key as the parameter, so each test below runs once per
// key in a fresh engine.
class EveryCharacter : public CharacterFixture,
                       public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryCharacter, LoadsWithTheSharedSkeletonAndASkinnedBody) {
    auto m = Load(FileOf(GetParam()));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->skins.size(), 1u);
    EXPECT_EQ(JointNames(*m, m->skins[0]), kSkeleton);
    ASSERT_EQ(m->meshes.size(), 1u);
    size_t vertices = 0;
    std::set<int> materials;
    for (const engine::ModelPrimitive& p : m->meshes[0].primitives) {
        // Equal sizes mean that every vertex has its joints.
        ASSERT_EQ(p.joints.size(), p.positions.size());
        for (size_t i = 0; i < p.weights.size(); ++i) {
            const glm::vec4& w = p.weights[i];
            // The weights blend joint matrices, so a sum other than 1 would scale the vertex as
            // well as move it.
            ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-3f) << "vertex " << i << " of a part";
            // A vertex's joint number is a place in the skin's joint list, not a node index. All
            // four are checked, even those with weight 0, because skinning looks up all four
            // matrices.
            for (int c = 0; c < 4; ++c) ASSERT_LT(p.joints[i][c], m->skins[0].joints.size());
        }
        vertices += p.positions.size();
        // Parts may share a material, so the set counts distinct ones over the whole mesh.
        materials.insert(p.material);
    }
    EXPECT_GT(vertices, 1000u) << "a smooth body";
    EXPECT_GE(materials.size(), 5u) << "skin, clothes, shoes, face and props each have a colour";
}

TEST_P(EveryCharacter, PrefabKeepsThePresentersRig) {
    engine::Node* root = Spawn(GetParam());
    EXPECT_EQ(root->name, GetParam());
    EXPECT_TRUE(root->GetComponent<engine::Animator>())
        << "the root carries the animation controller";
    engine::Node* body = nullptr;
    // Only direct children are looked at; a "body" deeper in the tree does not count.
    for (auto& c : root->children())
        if (c->name == "body") body = c.get();
    ASSERT_TRUE(body) << "a direct child named \"body\"";
    auto* skin = body->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_TRUE(skin) << "\"body\" has a renderer";
    // A joint that the renderer could not find below the model would make this count less than 19.
    EXPECT_EQ(skin->jointCount(), kSkeleton.size()) << "every joint found below the model";
    auto* presenter = root->GetComponent<ChangeAnimator>();
    ASSERT_TRUE(presenter);
    // Both trails are needed before their nodes can be read. Each must sit on the hand joint
    // itself, so that it follows the hand as the clips move it.
    ASSERT_TRUE(presenter->leftHandTrail && presenter->rightHandTrail);
    EXPECT_EQ(presenter->leftHandTrail->node().name, "hand.L");
    EXPECT_EQ(presenter->rightHandTrail->node().name, "hand.R");
    EXPECT_TRUE(presenter->locker) << "a lock icon";
    EXPECT_TRUE(presenter->unlockedBanner) << "an unlocked banner";
    if (GetParam() == "Repairer")
        EXPECT_EQ(presenter->costToUnlock, 0) << "every new player's own";
    else
        EXPECT_GT(presenter->costToUnlock, 0) << "a price in gold";
}

// The keys are copied into strings because that is the parameter type. Each key also serves as its
// test's name, so keys must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Models, EveryCharacter, ::testing::ValuesIn([] {
                             std::vector<std::string> keys;
                             for (std::string_view k : kCharacterKeys) keys.emplace_back(k);
                             return keys;
                         }()),
                         [](const auto& row) { return row.param; });

TEST(CharacterClips, TheClipsFileHoldsEveryClipOfTheStateMachines) {
    auto clips = Load("characters/clips.glb");
    ASSERT_TRUE(clips);
    // Collects joints over all clips together: one clip may leave a joint out as long as another
    // moves it.
    std::set<std::string> keyed;
    for (const engine::SkeletalClip& c : clips->clips) {
        EXPECT_GT(c.length, 0.1f) << c.name;
        for (const engine::JointChannel& ch : c.channels) keyed.insert(ch.joint);
    }
    EXPECT_EQ(keyed, kSkeleton) << "the clips move the same skeleton the bodies have";

    // Every motion a shipped state machine names is in the file it names.
    for (const auto& entry : std::filesystem::directory_iterator(VAULTLINE_ASSETS "/animation")) {
        // Each entry of the folder is parsed as JSON, and a file that is not JSON throws and fails
        // the test.
        std::ifstream in(entry.path());
        auto doc = nlohmann::json::parse(in);
        // States without a motion are passed over.
        for (const auto& s : doc["states"])
            if (s.contains("motion")) {
                EXPECT_EQ(s["motion"]["file"], "characters/clips.glb") << entry.path();
                // The clip is looked up in the model loaded above, which is why the file name is
                // checked first.
                EXPECT_TRUE(clips->FindClip(s["motion"]["clip"].get<std::string>()))
                    << entry.path() << " names the missing clip " << s["motion"]["clip"];
            }
    }
}

// Covers three ways to fail: a file cut to half its bytes, a text file with a model's extension,
// and a file that does not exist. Each must give a null model and a message.
TEST(CharacterClips, ABrokenModelFileIsAnErrorNotACrash) {
    auto dir = std::filesystem::temp_directory_path() / "vaultline_broken_glb";
    std::filesystem::create_directories(dir);
    std::ifstream in(VAULTLINE_ASSETS "/characters/repairer.glb", std::ios::binary);
    // The extra brackets make this a variable; without them it would declare a function.
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the loader opens them.
    std::ofstream(dir / "cut.glb", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(dir / "text.glb") << "not a model";
    for (const char* name : {"cut.glb", "text.glb", "missing.glb"}) {
        std::string error;
        // The loader is called directly, since Load would record the expected failure as a test
        // failure.
        EXPECT_FALSE(engine::LoadGltfModel((dir / name).string(), error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    // The checks above do not stop the test when they fail, so the folder is removed in that case
    // too.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
