#pragma once
// `--verify-run FILE`: replays the run headless and checks the time and the
// place it claims.
namespace app {

struct Options;

// Prints "verified: level L time T place P" and returns 0, or prints what is
// wrong (a bad file, a replay that differs) and returns 1.
int VerifyRun(const Options& options);

}  // namespace app
