// The skinned models' files read ahead of the first frame: the menu's live
// runners with the geometry the skinned pass would read for them itself.
#include "engine/render/model_prefetch.h"

#include <gtest/gtest.h>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "engine/assets/gltf_model.h"
#include "engine/fx/skinned_mesh_renderer.h"
#include "engine/render/scene_walk.h"

namespace engine::render {
namespace {

// Walks the live components of scene 0 after the prefetch and compares the geometry it holds for
// each skinned model with a direct load of the same file.
TEST(RenderModelPrefetch, TheMenusLiveModelsComeWithTheirGeometry) {
    Engine engine;
    app::SetUpQuietHeadless(engine);
    engine.LoadScene(0);
    ModelPrefetch prefetch;
    prefetch.Read(engine);

    int models = 0;
    ForEachLiveComponent(engine, [&](Component& c) {
        auto* r = dynamic_cast<SkinnedMeshRenderer*>(&c);
        if (!r || !r->asset()) return;
        ++models;
        const std::string& file = r->asset()->file;
        // An ASSERT that fails in here leaves only this lambda, not the test.
        ASSERT_FALSE(r->asset()->geometry) << file << ": the game keeps its models whole";
        auto read = prefetch.Geometry(file);
        ASSERT_TRUE(read) << file;
        std::string error;
        auto direct = LoadGltfModel(file, error);
        ASSERT_TRUE(direct) << error;
        // A negative index turns into a huge size_t in the cast, so this one bound also rejects it
        // before the meshes are indexed.
        ASSERT_LT(static_cast<size_t>(r->meshIndex), read->meshes.size());
        const auto& mesh = read->meshes[static_cast<size_t>(r->meshIndex)];
        const auto& expected = direct->meshes[static_cast<size_t>(r->meshIndex)];
        ASSERT_EQ(mesh.primitives.size(), expected.primitives.size()) << file;
        for (size_t i = 0; i < mesh.primitives.size(); ++i) {
            // Two empty lists would compare equal, so the positions must be there first.
            EXPECT_FALSE(mesh.primitives[i].positions.empty()) << file;
            EXPECT_EQ(mesh.primitives[i].positions, expected.primitives[i].positions) << file;
            EXPECT_EQ(mesh.primitives[i].indices, expected.primitives[i].indices) << file;
        }
    });
    // With no model found, the checks inside the walk would never run and the test would pass for
    // nothing.
    EXPECT_GT(models, 0) << "the menu shows no runner";
    // A file that no model in the scene names yields no geometry.
    EXPECT_FALSE(prefetch.Geometry("characters/nobody.glb"));
}

}  // namespace
}  // namespace engine::render
