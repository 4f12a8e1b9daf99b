#pragma once
// The largest magnitude a scene number may have. Nothing in a course is a
// million units away or fast; beyond that floats lose their metres and the
// physics' bounding boxes overflow. Scene files past it are refused, and the
// level tool refuses to write them.

namespace engine {

inline constexpr double kMaxSceneMagnitude = 1e6;

}  // namespace engine
