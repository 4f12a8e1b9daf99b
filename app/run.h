#pragma once
// The program: parse the command line, set up the engine, run headless or in
// a window. Returns the exit code: 0 normal, 1 runtime failure, 2 bad usage.
#include <string>
#include <vector>

namespace app {

int Run(const std::vector<std::string>& args);

}  // namespace app
