#pragma once
// `--check-levels`: plays every race level (the authored ones, then the first
// ten endless ones) once per seed with each driver: the autopilot (an able
// player), idle (no input after the start), weave (random steering), left
// and right (the stick held full to one side), and
// prints one line per level and driver: its length, the median time of the
// runs that finished, the best and worst place, wins, the player's falls and
// the rivals' falls per race. The runs are independent, so they are played
// by a pool of worker processes; the table and the report come out in the
// same order whatever the pool's size.
//
// The targets (exit 1 when one is missed):
//  - the autopilot finishes every run, wins at least one, and its median time
//    lies in the level's band; the rivals fall at most once a race on average;
//  - from level 2 on, the idle driver never wins, and its median time is at
//    least 8 % slower than the autopilot's;
//  - from level 2 on, the weave driver wins at most one run in three over the
//    series;
//  - the left and right drivers (the stick held full to that side from the
//    start) finish every run: a side held costs time, never the race; from
//    level 2 on they win at most one run in three of a level and their median
//    time is at least 5 % slower than the autopilot's.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/autopilot/autopilot.h"

namespace app {

struct Options;

using Driver = game::Autopilot::Driver;
const char* DriverName(Driver driver);  // "autopilot", "idle", "weave", "left", "right"
std::optional<Driver> DriverNamed(std::string_view name);

// One race, as a worker hands it back (plain data, copied through a pipe).
struct RaceRun {
    bool finished = false;
    double time = 0;  // seconds from the start to the player's crossing, as the results show
    int place = 0;
    int runners = 0;
    int playerFalls = 0;
    int rivalFalls = 0;

    bool Won() const { return finished && place == 1; }
};

struct DriverRuns {
    Driver driver = Driver::Able;
    std::vector<RaceRun> runs;  // seed 1 first

    int Finished() const;
    int Wins() const;
    // Of the runs that finished; nullopt when none did.
    std::optional<double> MedianTime() const;
    int BestPlace() const;
    int WorstPlace() const;
    int PlayerFalls() const;
    double RivalFallsPerRace() const;
};

constexpr int kFirstLevelWithChoices = 2;  // the tutorial and level 1 stay gentle
constexpr double kIdleSlowerBy = 0.08;
constexpr double kSideSlowerBy = 0.05;  // a driver holding the stick to one side
constexpr int kSideWinsOneIn = 3;       // ... wins at most one run in three of a level
constexpr int kWeaveWinsOneIn = 3;  // the weave driver wins at most one run in three of the series

struct LevelReport {
    int buildIndex = 0;
    int level = 0;  // the number the HUD shows
    std::string name;
    double length = 0;  // start line to flag
    double timeMin = 0, timeMax = 0;
    std::vector<DriverRuns> drivers;

    const DriverRuns* Of(Driver driver) const;
    // The level's targets for one of its drivers; empty when they are met.
    std::string Fault(const DriverRuns& runs) const;
    // Empty when the driver's median is at least `by` (a fraction) slower
    // than the autopilot's.
    std::string SlowerThanTheAutopilot(const DriverRuns& runs, double by) const;
};

// The series' own target: the weave driver's wins from level 2 on.
std::string SeriesFault(const std::vector<LevelReport>& levels);
// The report's JSON: one object per run.
std::string ReportJson(const std::vector<LevelReport>& levels);

constexpr int kEndlessLevelsChecked = 10;

// One race of the level at a build index, headless, with the driver.
RaceRun RunLevel(const Options& o, int buildIndex, unsigned long long seed,
                 Driver driver = Driver::Able);
// Plays the levels at the build indexes with the drivers and seeds the
// options name, on --jobs workers; a level that cannot be read or loaded is
// left out, with a line in `faults`.
std::vector<LevelReport> PlayLevels(const Options& o, const std::vector<int>& buildIndexes,
                                    std::vector<std::string>& faults);
// Prints the table (and writes the report); 0 when every target is met, else 1.
int CheckLevels(const Options& o);

}  // namespace app
