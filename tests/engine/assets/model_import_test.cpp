// glTF files as scene content: a small hand-written model (a textured
// triangle under a turned parent) read into plain data and imported as nodes.
#include "engine/assets/model_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/engine.h"
#include "engine/assets/gltf_model.h"
#include "engine/assets/model_assets.h"
#include "engine/assets/scene_loader.h"
#include "engine/fx/skinned_mesh_renderer.h"
#include "engine/render/image_io.h"

namespace engine {
namespace {

// One triangle with texture coordinates, a red-tinted textured material
// (a 1x1 PNG), under a parent turned a quarter round Y and lifted by 2.
constexpr const char* kModel = R"({
 "asset": {"version": "2.0"},
 "scene": 0,
 "scenes": [{"nodes": [0]}],
 "nodes": [{"name": "Stand", "translation": [0, 2, 0], "rotation": [0, 0.7071068, 0, 0.7071068],
            "children": [1]},
           {"name": "Sign", "mesh": 0, "scale": [2, 2, 2]}],
 "meshes": [{"name": "sign", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1},
                                             "material": 0}]}],
 "materials": [{"name": "paint", "pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0.5, 1],
                                                          "baseColorTexture": {"index": 0}}}],
 "textures": [{"source": 0}],
 "images": [{"uri": "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="}],
 "buffers": [{"byteLength": 60, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA/"}],
 "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                 {"buffer": 0, "byteOffset": 36, "byteLength": 24}],
 "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                "min": [0, 0, 0], "max": [1, 1, 0]},
               {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"}]
})";

// Gives each test its own folder with sign.gltf in it and makes that folder the engine's asset
// root. Scenes and models can then be named by their file name alone, and TearDown deletes all
// that the test wrote.
struct ModelImport : ::testing::Test {
    Engine engine;
    std::filesystem::path root;
    void SetUp() override {
        engine.log.echo = false;
        root = std::filesystem::temp_directory_path() /
               ("vaultline_model_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root);
        std::ofstream(root / "sign.gltf") << kModel;
        engine.assetRoot = root.string();
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / name) << text;
    }
};

// Reads the file straight into plain data, without a scene. LoadGltfModel takes the full path
// here, where ModelAssets and scene files use a path under the asset root.
TEST_F(ModelImport, ReadsNodesMeshesMaterialsAndTextures) {
    std::string error;
    auto m = LoadGltfModel((root / "sign.gltf").string(), error);
    ASSERT_TRUE(m) << error;
    ASSERT_EQ(m->nodes.size(), 2u);
    // Nodes refer to each other by index: Stand is 0 and the only root, Sign is 1 and its child.
    EXPECT_EQ(m->roots, std::vector<int>{0});
    EXPECT_EQ(m->nodes[0].children, std::vector<int>{1});
    EXPECT_NEAR(m->nodes[0].translation.y, 2, 1e-6);
    const ModelPrimitive& p = m->meshes.at(0).primitives.at(0);
    EXPECT_EQ(p.indices, (std::vector<uint32_t>{0, 1, 2})) << "no indices: the vertices in order";
    ASSERT_EQ(p.uvs.size(), 3u);
    EXPECT_EQ(p.uvs[1], glm::vec2(1, 0));
    EXPECT_TRUE(p.joints.empty()) << "not skinned";
    // The same corner as the max of [1, 1, 0] that the file declares for its positions.
    EXPECT_EQ(p.boundsMax, glm::vec3(1, 1, 0));
    const ModelMaterial& mat = m->materials.at(0);
    EXPECT_EQ(mat.baseColor, glm::vec4(1, 0.5f, 0.5f, 1));
    // This is an index into images: the material names texture 0, and that texture's source is
    // image 0. It is asserted because the lines below read images[0].
    ASSERT_EQ(mat.baseColorImage, 0);
    render::ImageRGBA image;
    ASSERT_TRUE(
        render::DecodeImage(m->images[0].encoded.data(), m->images[0].encoded.size(), image))
        << "the image stays encoded until the renderer decodes it";
    EXPECT_EQ(image.width, 1);
}

// ModelAssets keeps the nodes, materials and bounds of a model but drops its vertex arrays and
// encoded images. The file's path stays with it, so that the dropped data can be read again.
TEST_F(ModelImport, TheGameKeepsModelsWithoutTheirGeometryButChecksItAll) {
    std::string error;
    // The persistent scene is asked, so no scene file has to be loaded first.
    auto kept = engine.persistentScene().System<ModelAssets>().Load("sign.gltf", error);
    ASSERT_TRUE(kept) << error;
    EXPECT_FALSE(kept->geometry);
    EXPECT_EQ(kept->file, (root / "sign.gltf").string()) << "where the renderer reads it again";
    ASSERT_EQ(kept->nodes.size(), 2u);
    const ModelPrimitive& p = kept->meshes.at(0).primitives.at(0);
    // Empty arrays alone don't mean an empty mesh. The primitive still has its material and
    // bounds, and the geometry flag above tells that the vertices were left out.
    EXPECT_TRUE(p.positions.empty() && p.uvs.empty() && p.indices.empty());
    EXPECT_EQ(p.material, 0);
    EXPECT_EQ(p.boundsMax, glm::vec3(1, 1, 0));
    EXPECT_EQ(kept->materials.at(0).baseColorImage, 0);
    EXPECT_TRUE(kept->images.empty());

    // A fault in the vertices fails the file either way: a scene finds it when it loads.
    std::string broken = kModel;
    // The search text includes VEC2 so that it finds the accessor of the texture coordinates and
    // not the one of the positions, which also has a count of 3. The 10 characters replaced are
    // the count entry itself. The file then has 3 positions but only 2 texture coordinates.
    broken.replace(broken.find("\"count\": 3, \"type\": \"VEC2\""), 10, "\"count\": 2");
    Write("broken.gltf", broken);
    // Leaving out the geometry must not skip the check on it, so both ways of reading have to
    // return nothing and give the same reason.
    for (GltfRead read : {GltfRead::Everything, GltfRead::WithoutGeometry}) {
        EXPECT_FALSE(LoadGltfModel((root / "broken.gltf").string(), error, read));
        EXPECT_NE(error.find("differ in length"), std::string::npos) << error;
    }
}

TEST_F(ModelImport, ASceneNodeImportsTheTreeAndExtendsItsNodes) {
    // Shop is an ordinary scene node that gets the model's tree as its children. The key in
    // modelNodes is the bare name Sign, although that node lies under Stand.
    Write("scene.json", R"({"nodes": [{"name": "Shop", "position": [5, 0, 0], "model": "sign.gltf",
        "modelNodes": {"Sign": {"children": [{"name": "Lamp", "position": [0, 1, 0]}]}}}]})");
    Scene& s = engine.LoadSceneFile("scene.json");
    Node* shop = s.Find("Shop");
    ASSERT_TRUE(shop);
    Node* sign = shop->Find("Stand/Sign");
    ASSERT_TRUE(sign) << "the file's hierarchy under the node";
    EXPECT_EQ(sign->localScale(), glm::vec3(2));
    auto* r = sign->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(r) << "a mesh node draws its mesh";
    EXPECT_EQ(r->model, "sign.gltf");
    // Here -1 means no skin, as the model's mesh node doesn't name one.
    EXPECT_EQ(r->skin, -1);
    // The sign's corner (1, 0, 0) doubled, turned a quarter round Y, lifted and moved with the
    // shop.
    glm::vec3 corner(sign->localToWorld() * glm::vec4(1, 0, 0, 1));
    // Step by step: (1, 0, 0) doubled is (2, 0, 0), the quarter turn makes it (0, 0, -2), Stand
    // lifts it to (0, 2, -2) and Shop moves it to (5, 2, -2). The tolerance covers the rounded
    // rotation in the file.
    EXPECT_LT(glm::distance(corner, glm::vec3(5, 2, -2)), 1e-4f);
    ASSERT_TRUE(sign->Find("Lamp")) << "modelNodes adds children to the model's own nodes";
}

// Each file fails for its own reason: the first names a model that doesn't exist, the second
// extends a node Roof that the model lacks, and the third has modelNodes but no model to apply
// them to. None of them may load with the faulty part left out.
TEST_F(ModelImport, AMissingModelOrModelNodeFailsTheScene) {
    Write("missing.json", R"({"nodes": [{"name": "A", "model": "nothing.glb"}]})");
    Write("wrong_node.json",
          R"({"nodes": [{"name": "A", "model": "sign.gltf", "modelNodes": {"Roof": {}}}]})");
    Write("no_model.json", R"({"nodes": [{"name": "A", "modelNodes": {"Sign": {}}}]})");
    for (const char* file : {"missing.json", "wrong_node.json", "no_model.json"})
        EXPECT_THROW(engine.LoadSceneFile(file), SceneError) << file;
}

}  // namespace
}  // namespace engine
