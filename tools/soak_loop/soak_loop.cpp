// The soak: plays the game's loop headless in one process, race after race,
// with the autopilot at the stick: the menu starts, its play control loads
// the race the saved progress names, the race is run to the finish and a
// little beyond, then the menu again. After each race it prints the resident
// memory; at the end whether it stayed within 5 % of what it was after the
// first ten races. Built with the asan preset, LeakSanitizer reports any
// leak when the process exits.
//   soak_loop RACES
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "engine/app/app_services.h"
#include "engine/app/engine.h"
#include "game/autopilot/autopilot.h"
#include "game/menu/main_menu.h"
#include "game/race/game_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kLongestRace = 120;  // seconds of game time before a race counts as stuck

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

void Frames(engine::Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.Tick(kFrame);
}

// One lap: menu, play, the race to its end. False when the race never ended.
bool Lap(engine::Engine& engine, game::Autopilot::Settings settings) {
    engine.LoadScene(0);
    Frames(engine, 30);
    game::MainMenu::Instance->LoadLevel();
    Frames(engine, 2);
    game::Autopilot pilot(settings);
    const double start = engine.clock.time;
    double endedAt = -1;
    while (engine.clock.time - start < kLongestRace) {
        pilot.BeforeFrame(engine);
        engine.Tick(kFrame);
        auto* race = game::GameManager::Instance.get();
        if (endedAt < 0 && race && race->gameEnded) endedAt = engine.clock.time;
        if (endedAt >= 0 && engine.clock.time - endedAt > 3) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const int races = argc > 1 ? std::atoi(argv[1]) : 200;
    if (races < 11) {
        std::fprintf(stderr, "usage: soak_loop RACES (at least 11)\n");
        return 2;
    }
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    game::Autopilot::Settings settings;
    settings.quitAfterEnd = 1e9f;  // the soak decides when a lap is over
    std::vector<double> rss;
    int stuck = 0;
    for (int r = 1; r <= races; ++r) {
        if (!Lap(engine, settings)) ++stuck;
        rss.push_back(ResidentMegabytes());
        std::printf("race %d: resident %.1f MB\n", r, rss.back());
        std::fflush(stdout);
    }
    const double baseline = rss[9];
    const double highest = *std::max_element(rss.begin() + 10, rss.end());
    const double growth = (highest - baseline) / baseline * 100;
    std::printf(
        "soak: %d races, %d stuck; resident after race 10 %.1f MB, highest after %.1f MB "
        "(%+.1f %%)\n",
        races, stuck, baseline, highest, growth);
    return stuck == 0 && growth <= 5.0 ? 0 : 1;
}
