// The whole proving-ground race, headless, played by the autopilot: the race
// ends at the player's crossing, every runner is placed, the finish line
// reports the result and the results count the reward into the saved gold,
// the coin counter ticking as it counts.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "engine/audio/null_mixer.h"
#include "engine/store/store.h"
#include "game/autopilot/autopilot.h"
#include "game/course/distance_meter.h"
#include "game/course/end_flag.h"
#include "game/hud/ui_manager.h"
#include "game/race/game_manager.h"
#include "game/runner/player_script.h"

namespace game {
namespace {

struct RaceOutcome {
    bool ended = false;
    int frames = 0;
    std::string finishLine;
    int ticksInTheRace = 0, ticksInTheCount = 0;  // of the coin counter
};

int CoinTicks(engine::Engine& engine) {
    auto& mixer = dynamic_cast<engine::NullMixer&>(engine.mixer());
    return mixer.PlayCount(mixer.LoadClip(
        (std::filesystem::path(engine.assetRoot) / "sounds/coin_tick.wav").string()));
}

RaceOutcome RunRace(engine::Engine& engine, int maxFrames) {
    app::SetUpQuietHeadless(engine);
    engine.LoadSceneFile(VAULTLINE_ASSETS "/scenes/proving_ground.json");
    Autopilot pilot;
    RaceOutcome r;
    while (r.frames < maxFrames && !GameManager::Instance->gameEnded) {
        pilot.BeforeFrame(engine);
        engine.Tick(1.0f / 60);
        ++r.frames;
    }
    r.ended = GameManager::Instance->gameEnded;
    for (auto& line : engine.log.lines())
        if (line.text.starts_with("race finished: ")) r.finishLine = line.text;
    r.ticksInTheRace = CoinTicks(engine);
    // The results: the count runs on after the finish, one coin per frame.
    for (int f = 0; f < 60 * 20 && !UIManager::Instance->rewardCounted(); ++f) {
        pilot.BeforeFrame(engine);
        engine.Tick(1.0f / 60);
    }
    r.ticksInTheCount = CoinTicks(engine) - r.ticksInTheRace;
    return r;
}

TEST(AutopilotRace, ThePlayerFinishesAndEveryRunnerIsPlaced) {
    engine::Engine engine;
    const RaceOutcome race = RunRace(engine, 60 * 60);
    ASSERT_TRUE(race.ended) << "the race did not end within a minute";
    engine::Scene& scene = *engine.activeScene();

    auto* flag = scene.FindObjectOfType<EndFlag>(true);
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->node().activeSelf()) << "the flag switches off at the player's crossing";
    auto* player = scene.FindObjectOfType<PlayerScript>();
    EXPECT_NEAR(player->node().position().z, flag->node().position().z, 1.5f);

    // Eight runners, eight different places from 1 to 8.
    std::set<int> places;
    std::string standings;
    for (const auto& meter : flag->distanceFromtheEnd) {
        places.insert(meter->positionInRace);
        standings += fmt::format("{} {} at {:.1f}; ", meter->node().name, meter->positionInRace,
                                 meter->distance);
    }
    EXPECT_EQ(flag->distanceFromtheEnd.size(), 8u);
    EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8})) << standings;

    // Rivals that crossed first hold the first places and have left the course.
    for (int i = 0; i < flag->startPos; ++i) {
        const DistanceMeter& m = *flag->distanceFromtheEnd[static_cast<size_t>(i)];
        EXPECT_EQ(m.positionInRace, i + 1);
        EXPECT_FALSE(m.node().activeSelf());
    }
    const int place = player->node().GetComponent<DistanceMeter>()->positionInRace;
    EXPECT_EQ(place, flag->startPos + 1) << standings;
    EXPECT_TRUE(
        race.finishLine.starts_with(fmt::format("race finished: place {} of 8, time ", place)))
        << race.finishLine;
    // A fresh record: level 1, and the stored gold is the reward.
    const UIManager& hud = *UIManager::Instance;
    ASSERT_TRUE(hud.rewardCounted());
    EXPECT_TRUE(engine.log.Contains(fmt::format("results: level 1 place {} reward {} gold {}",
                                                place, hud.goldEarned, hud.goldEarned)));
    EXPECT_EQ(engine.store().GetInt("Gold"), hud.goldEarned);
    // A tick every few coins of the count (not one a coin), and none before it.
    EXPECT_EQ(race.ticksInTheRace, 0);
    EXPECT_GE(race.ticksInTheCount, hud.goldEarned / 6);
    EXPECT_LE(race.ticksInTheCount, hud.goldEarned / 4 + 1);
    std::cout << race.finishLine << "\n" << standings << "\n";
}

}  // namespace
}  // namespace game
