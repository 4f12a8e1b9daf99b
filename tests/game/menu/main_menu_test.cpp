// The menu's play control leads into the race that the saved progress names.
#include "game/menu/main_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"
#include "engine/store/store.h"
#include "game/common/saved_progress.h"
#include "game/game_types.h"

namespace game {
namespace {

struct MenuCase {
    int storedLevel;  // -1: no key
    int loaded;
};

class MainMenuPlay : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MainMenuPlay, LoadsTheStoredLevelOrTheFirstRace) {
    engine::Engine engine;
    engine.log.echo = false;
    engine.assetRoot = VAULTLINE_ASSETS;
    RegisterGameTypes(engine.registry);
    engine.buildList = engine.loader().LoadBuildList("build.json");
    engine.LoadScene(0);
    if (GetParam().storedLevel >= 0)
        engine.store().SetInt(progress::kLevelProgression, GetParam().storedLevel);
    engine.Tick(1.0f / 60);  // Start: music and the first-launch record
    EXPECT_EQ(engine.store().GetInt(progress::kChoosenCharacter), progress::kFirstCharacter);
    EXPECT_EQ(engine.store().GetString("Repairer"), "True");

    ASSERT_TRUE(MainMenu::Instance);
    MainMenu::Instance->LoadLevel();
    EXPECT_EQ(engine.activeSceneIndex(), 0) << "the menu goes at the end of the frame";
    engine.Tick(1.0f / 60);
    EXPECT_EQ(engine.activeSceneIndex(), GetParam().loaded);
    EXPECT_TRUE(engine.log.Contains(std::to_string(GetParam().loaded)));
    EXPECT_FALSE(MainMenu::Instance) << "the menu's controller went with its scene";
}

std::string CaseName(const MenuCase& c) {
    return c.storedLevel < 0
               ? "NoKeyLoads" + std::to_string(c.loaded)
               : "Stored" + std::to_string(c.storedLevel) + "Loads" + std::to_string(c.loaded);
}

void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << CaseName(c);
}

INSTANTIATE_TEST_SUITE_P(Levels, MainMenuPlay,
                         ::testing::Values(MenuCase{-1, 2}, MenuCase{2, 2}, MenuCase{1, 1}),
                         [](const auto& row) { return CaseName(row.param); });

}  // namespace
}  // namespace game
