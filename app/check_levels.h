#pragma once
// `--check-levels`: plays every race level (the authored ones, then the first
// ten endless ones) with the autopilot, once per seed, and prints one line per
// level: its length, the median time of the runs that finished, the best and
// worst place, the player's falls and the rivals' falls per race. A level
// fails when no run finishes it, when its median time (a good run) is
// outside the level's time band, or when its rivals fall more than once per
// race on average.
#include <string>
#include <vector>

namespace app {

struct Options;

struct RaceRun {
    bool finished = false;
    double time = 0;  // seconds from the start to the player's crossing
    int place = 0;
    int runners = 0;
    int playerFalls = 0;
    int rivalFalls = 0;
};

struct LevelReport {
    int buildIndex = 0;
    int level = 0;  // the number the HUD shows
    std::string name;
    double length = 0;  // start line to flag
    double timeMin = 0, timeMax = 0;
    std::vector<RaceRun> runs;

    int Finished() const;
    double MedianTime() const;  // of the runs that finished; 0 when none did
    int BestPlace() const;
    int WorstPlace() const;
    int PlayerFalls() const;
    double RivalFallsPerRace() const;
    std::string Fault() const;  // empty when the level passes
};

constexpr int kEndlessLevelsChecked = 10;

// One race of the level at a build index, headless, with the autopilot.
RaceRun RunLevel(const Options& o, int buildIndex, unsigned long long seed);
// Prints the table; the exit code is 0 when every level passes, else 1.
int CheckLevels(const Options& o);

}  // namespace app
