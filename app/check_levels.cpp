/*
 * Judges each race level by playing it with simulated drivers. CheckLevels picks the build
 * indexes; PlayLevels describes each level in this process, then hands the races to workers, where
 * RunLevel plays each one in an engine of its own. Each RaceRun comes back as raw bytes in a
 * numbered slot, and the slot number alone says which level, driver and seed it belongs to. The
 * statistics, Fault and SeriesFault then only read the grouped runs, so they need the grouping
 * finished first.
 */
#include "app/check_levels.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <type_traits>

#include "app/autopilot.h"
#include "app/engine_setup.h"
#include "app/game_autopilot.h"
#include "app/options.h"
#include "app/worker_pool.h"
#include "engine/app/engine.h"
#include "game/course/distance_meter.h"
#include "game/course/end_flag.h"
#include "game/levels/level_catalog.h"
#include "game/race/game_manager.h"
#include "game/runner/player_script.h"

namespace app {

namespace {
constexpr double kGiveUpSeconds = 300;  // a race not finished by then never will be
constexpr int kDefaultSeeds = 3;

// A driver's row here serves three uses: its name in output, its name on the command line, and its
// place in the default list. The row order is therefore the order of the table's lines when no
// drivers are named.
struct DriverInfo {
    Driver driver;
    const char* name;
};
constexpr DriverInfo kDrivers[] = {{Driver::Able, "autopilot"},
                                   {Driver::Idle, "idle"},
                                   {Driver::Weave, "weave"},
                                   {Driver::Left, "left"},
                                   {Driver::Right, "right"}};
}  // namespace

const char* DriverName(Driver driver) {
    for (const DriverInfo& d : kDrivers)
        if (d.driver == driver) return d.name;
    return "?";
}

// The match is exact, case included. ParseOptions turns nullopt into a usage error, so "Idle" is
// refused where "idle" is taken.
std::optional<Driver> DriverNamed(std::string_view name) {
    for (const DriverInfo& d : kDrivers)
        if (name == d.name) return d.driver;
    return std::nullopt;
}

int DriverRuns::Finished() const {
    return static_cast<int>(
        std::count_if(runs.begin(), runs.end(), [](const RaceRun& r) { return r.finished; }));
}

int DriverRuns::Wins() const {
    return static_cast<int>(
        std::count_if(runs.begin(), runs.end(), [](const RaceRun& r) { return r.Won(); }));
}

// With finished times 80, 50 and 60 the result is 60, the middle of the sorted list; with 50, 60,
// 80 and 90 it is the mean of the middle two, 70.
std::optional<double> DriverRuns::MedianTime() const {
    std::vector<double> times;
    for (const RaceRun& r : runs)
        if (r.finished) times.push_back(r.time);
    // This return has to come before the indexing below: with n at 0, n / 2 - 1 would wrap to a
    // huge index.
    if (times.empty()) return std::nullopt;
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

// Zero means that no finished run has been seen yet, so the first one is taken whatever its place.
// Places 3, 1, 2 go 0, 3, 1 and stay at 1. Place prints a remaining zero as a dash.
int DriverRuns::BestPlace() const {
    int best = 0;
    for (const RaceRun& r : runs)
        if (r.finished && (!best || r.place < best)) best = r.place;
    return best;
}

int DriverRuns::WorstPlace() const {
    int worst = 0;
    for (const RaceRun& r : runs)
        if (r.finished) worst = std::max(worst, r.place);
    return worst;
}

// A total, not an average, and unfinished runs count too.
int DriverRuns::PlayerFalls() const {
    int falls = 0;
    for (const RaceRun& r : runs) falls += r.playerFalls;
    return falls;
}

// Unfinished runs count in both the falls and the divisor. Three falls over two runs give 1.5,
// which is over the limit of 1 that Fault sets.
double DriverRuns::RivalFallsPerRace() const {
    if (runs.empty()) return 0;
    int falls = 0;
    for (const RaceRun& r : runs) falls += r.rivalFalls;
    return static_cast<double>(falls) / static_cast<double>(runs.size());
}

// The pointer leads into `drivers`, so it holds only while that vector is unchanged. Null means
// the driver was not among those played, as --drivers allows.
const DriverRuns* LevelReport::Of(Driver driver) const {
    for (const DriverRuns& d : drivers)
        if (d.driver == driver) return &d;
    return nullptr;
}

namespace {
std::string Unfinished(const DriverRuns& d) {
    return fmt::format("finished {} of {}", d.Finished(), d.runs.size());
}
}  // namespace

// Reports the first missed target only, so the order of the tests decides which message a driver
// with several misses gets.
std::string LevelReport::Fault(const DriverRuns& d) const {
    const std::optional<double> median = d.MedianTime();
    switch (d.driver) {
        case Driver::Able: {
            if (d.Finished() < static_cast<int>(d.runs.size())) return Unfinished(d);
            // Besides its own target, this test protects the next line: a win is a finished run,
            // so past this point the median has a value. With no runs at all the test above passes
            // (0 < 0 is false) and this one stops it.
            if (!d.Wins()) return "never won";
            if (*median < timeMin || *median > timeMax)
                return fmt::format("time outside {:.0f}-{:.0f} s", timeMin, timeMax);
            if (d.RivalFallsPerRace() > 1) return "rivals fall too often";
            return "";
        }
        case Driver::Idle:
            if (level < kFirstLevelWithChoices) return "";
            if (d.Wins()) return fmt::format("won {} without steering", d.Wins());
            return SlowerThanTheAutopilot(d, kIdleSlowerBy);
        case Driver::Weave:
            return "";  // judged over the series
        case Driver::Left:
        case Driver::Right:
            // Holding a side never costs the race, and wins it no more than
            // a slow field's luck can give (one run in three): reading the
            // course must pay.
            if (d.Finished() < static_cast<int>(d.runs.size())) return Unfinished(d);
            if (level < kFirstLevelWithChoices) return "";
            // Multiplying keeps the comparison in whole numbers. Of 3 runs, one win gives 3 > 3,
            // which passes, and two give 6 > 3, which is a fault.
            if (d.Wins() * kSideWinsOneIn > static_cast<int>(d.runs.size()))
                return fmt::format("won {} of {} holding a side", d.Wins(), d.runs.size());
            return SlowerThanTheAutopilot(d, kSideSlowerBy);
    }
    return "";
}

// With no median on either side there is nothing to compare and the target counts as met. That
// happens when the driver finished no run, or when the autopilot finished none or was not chosen.
std::string LevelReport::SlowerThanTheAutopilot(const DriverRuns& d, double by) const {
    const DriverRuns* able = Of(Driver::Able);
    const auto median = d.MedianTime();
    const auto ableMedian = able ? able->MedianTime() : std::nullopt;
    // With an autopilot median of 50 s and `by` at 0.08 the bar is 54 s. A median of 53.9 s misses
    // it and is 7.8 % slower; floor prints 7, where rounding would print the 8 that was asked for.
    if (median && ableMedian && *median < *ableMedian * (1 + by))
        return fmt::format("only {:.0f} % slower than the autopilot",
                           std::floor((*median / *ableMedian - 1) * 100));
    return "";
}

// Levels are pooled, since a few seeds of one level say little about random steering. With 12
// counted levels of 3 seeds there are 36 runs: 12 wins pass and 13 do not. With no weave runs the
// test is 0 > 0, so there is no fault.
std::string SeriesFault(const std::vector<LevelReport>& levels) {
    int runs = 0, wins = 0;
    for (const LevelReport& l : levels)
        if (const DriverRuns* weave = l.Of(Driver::Weave);
            weave && l.level >= kFirstLevelWithChoices) {
            runs += static_cast<int>(weave->runs.size());
            wins += weave->Wins();
        }
    if (wins * kWeaveWinsOneIn > runs)
        return fmt::format(
            "the weave driver won {} of {} runs from level {} on (at most one in three)", wins,
            runs, kFirstLevelWithChoices);
    return "";
}

std::string ReportJson(const std::vector<LevelReport>& levels) {
    nlohmann::json out = nlohmann::json::array();
    for (const LevelReport& l : levels)
        for (const DriverRuns& d : l.drivers)
            for (size_t s = 0; s < d.runs.size(); ++s) {
                const RaceRun& r = d.runs[s];
                // Each inner pair starts with a string, so the JSON library builds an object from
                // the list. The seed is worked out from the position, which holds because
                // PlayLevels keeps a slot for every seed. Times are rounded to the millisecond:
                // 61.23456 becomes 61.235.
                out.push_back({{"level", l.level},
                               {"scene", l.buildIndex},
                               {"driver", DriverName(d.driver)},
                               {"seed", s + 1},
                               {"finished", r.finished},
                               {"time", std::round(r.time * 1000) / 1000},
                               {"place", r.place},
                               {"falls", r.playerFalls}});
            }
    return out.dump(1) + "\n";
}

RaceRun RunLevel(const Options& options, int buildIndex, unsigned long long seed, Driver driver) {
    Options o = options;
    // Set before the calls below because two of them read it: SetUpEngine seeds the engine's
    // draws, and RegisterGameAutopilot seeds the weave driver's steering.
    o.seed = seed;
    engine::Engine engine;
    SetUpEngine(engine, o);
    OpenSavedProgress(engine, o);
    engine.log.echo = false;
    // The maker captures the driver and seed when it is registered, so this has to come before
    // MakeAutopilot.
    RegisterGameAutopilot(o, driver);
    std::unique_ptr<Autopilot> pilot = MakeAutopilot(engine);
    engine.LoadScene(buildIndex);

    RaceRun run;
    const float frame = 1.0f / o.fps;
    // This is game time, so a slow machine gives up at the same frame as a fast one: at 60 fps,
    // 300 s is about 18000 frames.
    while (engine.clock.time < kGiveUpSeconds) {
        if (pilot) pilot->BeforeFrame(engine);
        engine.Tick(frame);
        game::GameManager* race = game::GameManager::Instance.get();
        if (race && race->gameEnded) break;
    }
    auto* flag = engine.FindObjectOfType<game::EndFlag>(true);
    auto* player = engine.FindObjectOfType<game::PlayerScript>(true);
    game::GameManager* race = game::GameManager::Instance.get();
    // The run returned here still has its defaults: not finished and place 0, so it is no win.
    if (!flag || !player) return run;
    // Leaving the loop by the time limit gives false here. The time is still stored below, but
    // MedianTime passes over it.
    run.finished = race && race->gameEnded;
    run.time = race ? race->RaceTime() : 0;  // to the crossing, as the results show it
    if (auto* meter = player->node().GetComponent<game::DistanceMeter>())
        run.place = meter->positionInRace;
    run.runners = static_cast<int>(flag->distanceFromtheEnd.size());
    run.playerFalls = flag->playerFalls;
    run.rivalFalls = flag->rivalFalls;
    return run;
}

namespace {

// PlayLevels copies a RaceRun into a string and back with memcpy. A member such as a std::string
// would send a pointer that means nothing in another process, so such a change must stop the
// build.
static_assert(std::is_trivially_copyable_v<RaceRun>, "a run crosses a pipe as its bytes");

std::string Place(int place) {
    return place > 0 ? game::PlaceLabel(place) : "-";
}

// What the table says of a level beyond its runs: its name, band and length.
void Describe(const Options& options, LevelReport& report) {
    engine::Engine engine;
    Options o = options;
    SetUpEngine(engine, o);
    engine.log.echo = false;
    // An exception from here or from LoadScene goes up to PlayLevels, which drops the level and
    // keeps the message.
    game::LevelDescription level = game::LevelAt(engine, report.buildIndex);
    report.name = level.name;
    report.timeMin = level.timeMin;
    report.timeMax = level.timeMax;
    engine.LoadScene(report.buildIndex);
    auto* flag = engine.FindObjectOfType<game::EndFlag>(true);
    auto* player = engine.FindObjectOfType<game::PlayerScript>(true);
    if (flag && player) report.length = flag->DistanceFinder(player->node());
}

std::vector<Driver> ChosenDrivers(const Options& o) {
    std::vector<Driver> out;
    // The dereference relies on ParseOptions having refused unknown names; code that fills Options
    // itself must keep to the names in kDrivers.
    for (const std::string& name : o.drivers) out.push_back(*DriverNamed(name));
    if (out.empty())
        for (const DriverInfo& d : kDrivers) out.push_back(d.driver);
    return out;
}

// The column widths must match the header line in CheckLevels. The length's 6 digits and "m" fill
// its 7 columns, and "%6d/%-2zu" fills the 9 of "finished".
void PrintLine(const LevelReport& r, const DriverRuns& d, const std::string& fault) {
    const std::string band = fmt::format("{:.0f}-{:.0f} s", r.timeMin, r.timeMax);
    const auto median = d.MedianTime();
    const std::string time = median ? fmt::format("{:.1f}s", *median) : "-";
    std::printf("%5d  %-18s %-9s %6.0fm %8s %9s %5s %6s %6d/%-2zu %4d %6d %16.2f  %s\n", r.level,
                r.name.c_str(), DriverName(d.driver), r.length, time.c_str(), band.c_str(),
                Place(d.BestPlace()).c_str(), Place(d.WorstPlace()).c_str(), d.Finished(),
                d.runs.size(), d.Wins(), d.PlayerFalls(), d.RivalFallsPerRace(),
                fault.empty() ? "ok" : fault.c_str());
}

}  // namespace

std::vector<LevelReport> PlayLevels(const Options& o, const std::vector<int>& buildIndexes,
                                    std::vector<std::string>& faults) {
    const int seeds = o.seeds.value_or(kDefaultSeeds);
    // hardware_concurrency may return 0 when the count is unknown, and the pool needs at least one
    // worker.
    const int jobs =
        o.jobs.value_or(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    const std::vector<Driver> drivers = ChosenDrivers(o);
    std::vector<LevelReport> levels;
    for (int index : buildIndexes) {
        LevelReport r;
        r.buildIndex = index;
        // Build index 0 is the menu, so index 1 is level 0, the tutorial, and index 2 is level 1.
        r.level = index - 1;
        try {
            Describe(o, r);
        } catch (const std::exception& e) {
            faults.push_back(fmt::format("level {}: {}", r.level, e.what()));
            // A dropped level gets no slots: the numbering below counts positions in `levels`, not
            // build indexes.
            continue;
        }
        levels.push_back(std::move(r));
    }

    // Every run is a piece of work of its own: level, then driver, then seed.
    const auto seedCount = static_cast<size_t>(seeds);
    const size_t perLevel = drivers.size() * seedCount;
    auto results = RunInWorkers(levels.size() * perLevel, jobs, [&](size_t i) {
        // Splits the slot number back into its parts. With 5 drivers and 3 seeds perLevel is 15,
        // so slot 37 is level position 37 / 15 = 2, driver 7 / 3 = 2 and seed 37 % 3 + 1 = 2.
        const RaceRun run = RunLevel(o, levels[i / perLevel].buildIndex, i % seedCount + 1,
                                     drivers[i % perLevel / seedCount]);
        std::string bytes(sizeof run, '\0');
        std::memcpy(bytes.data(), &run, sizeof run);
        return bytes;
    });
    for (size_t l = 0; l < levels.size(); ++l)
        for (size_t d = 0; d < drivers.size(); ++d) {
            DriverRuns runs{drivers[d], {}};
            for (size_t s = 0; s < seedCount; ++s) {
                // The inverse of the split above: 2 * 15 + 2 * 3 + 1 is slot 37 again. The two
                // formulas must change together.
                const auto& bytes = results[l * perLevel + d * seedCount + s];
                RaceRun run;  // a worker that died leaves an unfinished run
                if (bytes && bytes->size() == sizeof run)
                    std::memcpy(&run, bytes->data(), sizeof run);
                // Pushed even when no bytes came back, so that runs.size() stays the number of
                // seeds and a lost run counts as unfinished.
                runs.runs.push_back(run);
            }
            levels[l].drivers.push_back(std::move(runs));
        }
    return levels;
}

int CheckLevels(const Options& o) {
    engine::Engine probe;
    SetUpEngine(probe, o);
    const int authored = static_cast<int>(probe.buildList.size());
    // Entry 0 is the menu, so a race needs at least two entries.
    if (authored < 2) {
        std::fprintf(stderr, "vaultline: --check-levels: the build list has no race\n");
        return 1;
    }
    std::vector<int> indexes;
    // A build list of 12 entries gives indexes 1 to 21: 11 authored levels, then 10 endless ones
    // that follow straight after the list.
    for (int index = 1; index < authored + kEndlessLevelsChecked; ++index) indexes.push_back(index);
    std::vector<std::string> faults;
    std::vector<LevelReport> levels = PlayLevels(o, indexes, faults);

    // Adds up three kinds of failure: levels that could not be described, missed driver targets
    // and the series' target.
    int failed = static_cast<int>(faults.size());
    for (const std::string& f : faults) std::printf("%s\n", f.c_str());
    std::printf("%5s  %-18s %-9s %7s %8s %9s %5s %6s %9s %4s %6s %16s  %s\n", "level", "name",
                "driver", "length", "median", "band", "best", "worst", "finished", "wins", "falls",
                "rival falls/race", "verdict");
    for (const LevelReport& r : levels)
        for (const DriverRuns& d : r.drivers) {
            const std::string fault = r.Fault(d);
            PrintLine(r, d, fault);
            failed += !fault.empty();
        }
    const std::string series = SeriesFault(levels);
    if (!series.empty()) {
        std::printf("check-levels: %s\n", series.c_str());
        ++failed;
    }
    if (!o.report.empty()) {
        std::ofstream out(o.report, std::ios::binary);
        out << ReportJson(levels);
        // A stream that could not be opened stays failed through the write, so this test sees that
        // case as well. The exit code is then 1 even if every target was met.
        if (!out) {
            std::fprintf(stderr, "vaultline: --report: cannot write %s\n", o.report.c_str());
            return 1;
        }
    }
    // front() needs a level to look at, and there is none when every one was dropped. Any level
    // will do, as all are given the same drivers.
    const size_t drivers = levels.empty() ? 0 : levels.front().drivers.size();
    const int seeds = o.seeds.value_or(kDefaultSeeds);
    std::printf("check-levels: %zu levels, %zu driver%s, %d seed%s each: %s\n", levels.size(),
                drivers, drivers == 1 ? "" : "s", seeds, seeds == 1 ? "" : "s",
                failed ? fmt::format("{} failed", failed).c_str() : "all pass");
    return failed ? 1 : 0;
}

}  // namespace app
