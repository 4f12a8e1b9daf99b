#pragma once
// A real number read from text the way std::from_chars reads one ("1.5",
// "-2e3", "inf", "nan"; no sign "+", no spaces, nothing after it), on every
// standard library: libc++ 13 (the browser build's) has no floating-point
// from_chars.
#include <string_view>

namespace engine {

// The whole of `text` as a number, or false (out of range is false too).
bool ReadReal(std::string_view text, double& value);

}  // namespace engine
