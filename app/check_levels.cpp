/*
 * Plays race levels with the autopilot and judges the results. CheckLevels walks the build
 * indices: Describe fills in a level's name, time band and length, RunLevel plays one race per
 * seed, and LevelReport reduces those runs to the figures of a table row and a verdict. Each race
 * gets a fresh engine, but GameManager::Instance is static, so the races are played one after
 * another.
 */
#include "app/check_levels.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "app/autopilot.h"
#include "app/engine_setup.h"
#include "app/game_autopilot.h"
#include "app/options.h"
#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"
#include "game/course/distance_meter.h"
#include "game/course/end_flag.h"
#include "game/levels/level_catalog.h"
#include "game/race/game_manager.h"
#include "game/runner/player_script.h"

namespace app {

namespace {
// Game time on the engine's clock, not wall time: at 60 frames a second it allows about 18000
// frames.
constexpr double kGiveUpSeconds = 300;  // a race not finished by then never will be
constexpr int kDefaultSeeds = 3;
}  // namespace

int LevelReport::Finished() const {
    return static_cast<int>(
        std::count_if(runs.begin(), runs.end(), [](const RaceRun& r) { return r.finished; }));
}

double LevelReport::MedianTime() const {
    std::vector<double> times;
    for (const RaceRun& r : runs)
        if (r.finished) times.push_back(r.time);
    // Guards the indexing below: with no times, n / 2 - 1 would wrap around.
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    // An odd count takes the middle time, an even one the mean of the middle two: 50, 60, 70 and
    // 90 give 65.
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

int LevelReport::BestPlace() const {
    // Zero stands for no place yet, so the first finished run replaces it whatever its place;
    // after that only a lower place does.
    int best = 0;
    for (const RaceRun& r : runs)
        if (r.finished && (!best || r.place < best)) best = r.place;
    return best;
}

int LevelReport::WorstPlace() const {
    int worst = 0;
    for (const RaceRun& r : runs)
        if (r.finished) worst = std::max(worst, r.place);
    return worst;
}

int LevelReport::PlayerFalls() const {
    int falls = 0;
    for (const RaceRun& r : runs) falls += r.playerFalls;
    return falls;
}

// Averages over all runs, unfinished ones included, unlike the median time. Three runs with 4
// falls between them give 1.33.
double LevelReport::RivalFallsPerRace() const {
    if (runs.empty()) return 0;
    int falls = 0;
    for (const RaceRun& r : runs) falls += r.rivalFalls;
    return static_cast<double>(falls) / static_cast<double>(runs.size());
}

// Returns the first fault found, so a level with several shows just one. The finish check must
// come first: without a finished run the median is 0 and would be reported as a time outside the
// band. Both ends of the band pass, and so does exactly one rival fall per race.
std::string LevelReport::Fault() const {
    if (!Finished()) return "never finished";
    const double t = MedianTime();
    if (t < timeMin || t > timeMax)
        return fmt::format("time outside {:.0f}-{:.0f} s", timeMin, timeMax);
    if (RivalFallsPerRace() > 1) return "rivals fall too often";
    return "";
}

// The seed given here replaces any in the options, so each run draws its own random numbers. The
// progress store is opened and the autopilot made before the scene loads.
RaceRun RunLevel(const Options& options, int buildIndex, unsigned long long seed) {
    Options o = options;
    o.seed = seed;
    engine::Engine engine;
    SetUpEngine(engine, o);
    OpenSavedProgress(engine, o);
    engine.log.echo = false;
    RegisterGameAutopilot(o);
    std::unique_ptr<Autopilot> pilot = MakeAutopilot(engine);
    engine.LoadScene(buildIndex);

    RaceRun run;
    const float frame = 1.0f / o.fps;
    // Ends at the first tick after which the game manager reports the race over, or when the time
    // runs out.
    while (engine.clock.time < kGiveUpSeconds) {
        if (pilot) pilot->BeforeFrame(engine);
        engine.Tick(frame);
        game::GameManager* race = game::GameManager::Instance.get();
        if (race && race->gameEnded) break;
    }
    auto* flag = engine.FindObjectOfType<game::EndFlag>(true);
    auto* player = engine.FindObjectOfType<game::PlayerScript>(true);
    game::GameManager* race = game::GameManager::Instance.get();
    // Without a flag or a player there is nothing to measure; the default run counts as
    // unfinished.
    if (!flag || !player) return run;
    run.finished = race && race->gameEnded;
    // A negative start time counts as 0. A race that starts at 3 s and ends at 65 s took 62 s.
    run.time = engine.clock.time - std::max(flag->raceStartTime, 0.0);
    if (auto* meter = player->node().GetComponent<game::DistanceMeter>())
        run.place = meter->positionInRace;
    run.runners = static_cast<int>(flag->distanceFromtheEnd.size());
    run.playerFalls = flag->playerFalls;
    run.rivalFalls = flag->rivalFalls;
    return run;
}

namespace {

// Shows a dash for 0, which is what BestPlace and WorstPlace return when no run finished.
std::string Place(int place) {
    return place > 0 ? game::PlaceLabel(place) : "-";
}

// What the table says of a level beyond its runs: its name, band and length.
void Describe(const Options& options, LevelReport& report) {
    engine::Engine engine;
    Options o = options;
    SetUpEngine(engine, o);
    engine.log.echo = false;
    game::LevelDescription level = game::LevelAt(engine, report.buildIndex);
    report.name = level.name;
    report.timeMin = level.timeMin;
    report.timeMax = level.timeMax;
    engine.LoadScene(report.buildIndex);
    auto* flag = engine.FindObjectOfType<game::EndFlag>(true);
    auto* player = engine.FindObjectOfType<game::PlayerScript>(true);
    // Measured before any tick, while the player is still where the scene put it.
    if (flag && player) report.length = flag->DistanceFinder(player->node());
}

}  // namespace

int CheckLevels(const Options& o) {
    const int seeds = o.seeds.value_or(kDefaultSeeds);
    engine::Engine probe;
    SetUpEngine(probe, o);
    const int authored = static_cast<int>(probe.buildList.size());
    if (authored < 2) {
        std::fprintf(stderr, "vaultline: --check-levels: the build list has no race\n");
        return 1;
    }
    std::printf("%5s  %-18s %7s %8s %9s %5s %6s %9s %6s %16s  %s\n", "level", "name", "length",
                "median", "band", "best", "worst", "finished", "falls", "rival falls/race",
                "verdict");
    int failed = 0, levels = 0;
    // Index 0 is skipped, and indices past the end of the build list are the endless levels. With
    // 6 entries in the list, 1 to 15 are played: five from the list, then ten endless.
    for (int index = 1; index < authored + kEndlessLevelsChecked; ++index) {
        LevelReport r;
        r.buildIndex = index;
        r.level = index - 1;
        // An exception fails this level alone; the loop goes on with the next.
        try {
            Describe(o, r);
            for (int s = 1; s <= seeds; ++s)
                r.runs.push_back(RunLevel(o, index, static_cast<unsigned long long>(s)));
        } catch (const std::exception& e) {
            std::printf("%5d  %s\n", r.level, e.what());
            ++failed;
            continue;
        }
        const std::string fault = r.Fault();
        const std::string band = fmt::format("{:.0f}-{:.0f} s", r.timeMin, r.timeMax);
        std::printf("%5d  %-18s %6.0fm %7.1fs %9s %5s %6s %6d/%-2d %6d %16.2f  %s\n", r.level,
                    r.name.c_str(), r.length, r.MedianTime(), band.c_str(),
                    Place(r.BestPlace()).c_str(), Place(r.WorstPlace()).c_str(), r.Finished(),
                    seeds, r.PlayerFalls(), r.RivalFallsPerRace(),
                    fault.empty() ? "ok" : fault.c_str());
        // Shows each row as soon as its level is done, even when the output goes to a pipe or a
        // file.
        std::fflush(stdout);
        failed += !fault.empty();
        ++levels;
    }
    std::printf("check-levels: %d levels, %d seed%s each: %s\n", levels, seeds,
                seeds == 1 ? "" : "s",
                failed ? fmt::format("{} failed", failed).c_str() : "all pass");
    return failed ? 1 : 0;
}

}  // namespace app
