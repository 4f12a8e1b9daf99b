#pragma once
// The packed stream of a recorded run's frames. Each frame is one byte saying
// what changed since the frame before, followed by the new values only:
//
//   bit 0  dt                 f32
//   bit 1  horizontal axis    f32
//   bit 2  stick              f32
//   bit 3  scripted stick     f32, u8 (1 while scripted)
//   bit 4  keys               u32 down, u32 held
//   bit 5  pointers           u8 slot mask, then per slot: i32 id, f32 x, f32 y,
//                             u8 (1 down, 2 pressed, 4 released, 8 hidden)
//   bit 6  screen             u16 width, u16 height
//
// All little-endian. A steady frame is one byte; a frame of a player steering
// at an uneven frame rate is about ten. Reading checks every byte: a stream
// that ends inside a frame, a flag or value that no writer makes (a NaN, a
// negative time step, a stick past full), is an error, never a wild read.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/input/input_frame.h"

namespace engine {

struct InputStreamError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class InputStreamWriter {
  public:
    void Append(const InputFrame& frame);
    const std::string& bytes() const { return bytes_; }
    size_t frames() const { return frames_; }
    void Clear();
    // Room for this many bytes before the stream grows (a race's worth, so a
    // frame of it allocates nothing).
    void Reserve(size_t bytes) { bytes_.reserve(bytes); }

  private:
    std::string bytes_;
    InputFrame last_;
    size_t frames_ = 0;
};

class InputStreamReader {
  public:
    // The longest frame step a stream may hold (the engine cuts longer ones anyway).
    static constexpr float kMaxStep = 1.0f;
    static constexpr int kMaxScreenSide = 16384;

    explicit InputStreamReader(std::string_view bytes) : bytes_(bytes) {}
    // The next frame into `frame`; false at the end of the stream. Throws
    // InputStreamError (naming the frame) on damaged bytes.
    bool Next(InputFrame& frame);
    size_t framesRead() const { return frames_; }
    bool atEnd() const { return at_ == bytes_.size(); }

  private:
    [[noreturn]] void Fail(const char* what) const;
    void Need(size_t n) const;
    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    float F32();
    float Finite(float lo, float hi, const char* what);

    std::string_view bytes_;
    size_t at_ = 0;
    InputFrame last_;
    size_t frames_ = 0;
};

}  // namespace engine
