#pragma once
// The command line of `vaultline`.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/render_settings.h"

namespace app {

// Bad arguments: the message is shown with the usage hint, exit code 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    float fps = 60;         // headless frame rate: every frame lasts 1/fps
    bool debugLog = false;  // --log-level debug: the debug lines are kept and shown
    int sceneIndex = 0;     // the build index to start, unless sceneFile is set
    std::string sceneFile;
    std::optional<std::string> save;  // the progress file; unset: the user's (or memory headless)
    std::optional<uint64_t> seed;
    std::optional<long long> frames;
    std::string script;
    std::string trace;
    std::vector<std::string> traceFields;  // "Type.field", in the order given
    bool autopilot = false;
    std::optional<int> races;  // with the autopilot: end the run after this many results
    std::string screenshot;
    bool stats = false;      // windowed: print frame rate and time per frame at exit
    bool passTimes = false;  // windowed: wait for each drawing pass and print its time at exit
    std::optional<engine::PictureQuality> quality;
    std::optional<engine::SkinningPlace> skinning;
    std::optional<float> after;
    std::optional<std::pair<int, int>> size;
    std::string assets;
    bool checkLevels = false;          // play every level with the autopilot and print the table
    std::optional<int> seeds;          // runs per level of --check-levels
    std::vector<std::string> drivers;  // --check-levels' drivers, in the order given; empty: all
    std::string report;                // --check-levels' JSON report file
    std::optional<int> jobs;           // --check-levels' worker processes; unset: the cores
    std::string recordRun;             // write the player's run here when a race ends
    std::string verifyRun;             // replay this run headless and check what it claims
    std::string ghost;                 // race against this run's ghost
};

// Parses the arguments after the program name; throws UsageError.
Options ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace app
