/*
 * Loads the first scene of the assets folder's build list and looks for what it must hold: a
 * camera, a light and the title text on a canvas. The game's types are registered before the scene
 * loads, because the loader refuses component types it doesn't know. One tick at the end runs the
 * loaded scene for a frame.
 */
#include <gtest/gtest.h>

#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/ui/widget.h"
#include "game/game_types.h"

namespace {

using namespace engine;

TEST(SceneLoaderAssets, BuildListStartsWithTheMenuScene) {
    Engine engine;
    engine.log.echo = false;
    engine.assetRoot = VAULTLINE_ASSETS;
    game::RegisterGameTypes(engine.registry);  // the menu scene holds the game's menu controller
    engine.buildList = engine.loader().LoadBuildList("build.json");
    ASSERT_GE(engine.buildList.size(), 15u) << "the menu, the tutorial and thirteen races";
    EXPECT_EQ(engine.buildList[0], "scenes/menu.json");

    Scene& menu = engine.LoadScene(0);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_NE(menu.FindObjectOfType<Camera>(), nullptr);
    EXPECT_NE(menu.FindObjectOfType<Light>(), nullptr);
    Node* titleNode = menu.Find("Canvas/Main Window/Panel/Title");
    ASSERT_NE(titleNode, nullptr);
    auto* title = titleNode->GetComponent<Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Vaultline");
    EXPECT_NE(title->canvas(), nullptr);
    engine.Tick(1.0f / 60);
}

}  // namespace
