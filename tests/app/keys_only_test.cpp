// The whole loop by keys alone, as a player with a keyboard (or a pad, whose
// d-pad and buttons are the same keys) plays it: the menu, the roster and a
// character tried on, back, the settings and back, PLAY, the race, the
// results and NEXT. No call, no pointer: only the script's keys.
#include <gtest/gtest.h>

#include "app/engine_setup.h"
#include "app/script.h"
#include "app/script_player.h"
#include "engine/app/engine.h"
#include "engine/store/store.h"
#include "engine/ui/widget.h"
#include "game/menu/main_menu.h"
#include "game/race/game_manager.h"
#include "game/settings/settings_menu.h"

namespace {

TEST(KeysOnly, MenuRosterSettingsRaceResultsAndNext) {
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    engine.LoadScene(0);
    app::ScriptPlayer script(app::LoadScript(VAULTLINE_FIXTURES "/menu_keys_only.jsonl"), engine);

    bool rosterIn = false, triedOn = false, settingsOpen = false, startedByPlay = false;
    bool raceStarted = false;
    int resultsFrame = -1;
    for (long long f = 0; f < 60 * 120 && engine.activeSceneIndex() != 3; ++f) {
        script.BeforeFrame(f);
        engine.Tick(1.0f / 60);
        engine::Scene& scene = *engine.activeScene();
        if (engine.activeSceneIndex() == 0) {
            game::MainMenu& menu = *game::MainMenu::Instance;
            auto* roster = scene.Find("Canvas/Character Selection");
            rosterIn |= roster && roster->localPosition().x == 0;
            triedOn |= menu.spawnLocation->childCount() > 0 &&
                       menu.spawnLocation->child(0)->name == "Baseball";
            settingsOpen |= scene.FindObjectOfType<game::SettingsMenu>(true)->open();
            continue;
        }
        auto* race = game::GameManager::Instance.get();
        // The Enter that pressed PLAY is not the one that starts the race.
        if (race && race->gameStarted && engine.clock.time < 5.9) startedByPlay = true;
        raceStarted |= race && race->gameStarted;
        if (resultsFrame < 0 && engine.log.Contains("results: level 1 place 1 ")) resultsFrame = f;
    }
    EXPECT_TRUE(rosterIn) << "Down, Enter: CHARACTERS";
    EXPECT_TRUE(triedOn) << "Right, Enter: the Baseball player tried on";
    EXPECT_TRUE(settingsOpen) << "Escape, Down, Enter: back in the menu, SETTINGS";
    EXPECT_EQ(engine.store().GetString("Baseball"), "False") << "tried on, not bought";
    EXPECT_FALSE(startedByPlay);
    EXPECT_TRUE(raceStarted) << "Enter: TAP TO START";
    EXPECT_GE(resultsFrame, 0) << "the race won and its reward counted";
    EXPECT_EQ(engine.activeSceneIndex(), 3) << "Enter: NEXT, the next level";
    EXPECT_EQ(engine.store().GetInt("LevelProgression"), 3);
    EXPECT_EQ(engine.store().GetInt("ChoosenCharacter"), 11) << "the Repairer raced";
}

}  // namespace
