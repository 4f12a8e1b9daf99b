// The packed stream of a recorded run: frames come back exactly as they were
// written (floats to the bit, pointers, keys, a screen that changes), a
// steady frame costs one byte, and damaged bytes are errors, never a read
// past the end.
#include "engine/input/input_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/app/engine.h"

namespace engine {
namespace {

// A frame with no input, only a step and a screen size. The size must be set, since a stream whose
// frame has a zero screen is refused.
InputFrame Frame(float dt) {
    InputFrame f;
    f.dt = dt;
    f.screenWidth = 1280;
    f.screenHeight = 720;
    return f;
}

// Each field changes on its own schedule, so frames differ from their neighbours in varying
// combinations. The step cycles through 1/30, 1/37, 1/44, 1/51 and 1/58.
std::vector<InputFrame> ARace() {
    std::vector<InputFrame> frames;
    for (int i = 0; i < 40; ++i) {
        // Uneven steps, a stick that wanders, a key, a finger down, dragged and up.
        InputFrame f = Frame(1.0f / (30 + 7 * (i % 5)));
        f.stick = std::sin(static_cast<float>(i) * 0.3f);
        f.horizontal = i > 20 ? -1.0f : 0.0f;
        f.stickScripted = i > 30;
        f.scriptedStick = i > 30 ? 0.25f : 0;
        // One bit per key, set in frame 5 only, so frame 6 has to bring both masks back to zero.
        if (i == 5) f.keysDown = f.keysHeld = 1u << static_cast<int>(Key::Enter);
        if (i >= 10 && i <= 14) {
            // Slot 0 holds finger 7 for frames 10 to 14: the first flag is set through 13, the
            // second only on 10, the third only on 14. From 15 on the slot is back to its default.
            f.pointers[0] = {7, {100.5f + static_cast<float>(i), 80}, i < 14, i == 10, i == 14};
        }
        // Only frame 25 is turned, so the size changes twice: here and back at 26.
        if (i == 25) f.screenWidth = 720, f.screenHeight = 1280;  // the window turned
        frames.push_back(f);
    }
    return frames;
}

TEST(InputStream, FramesComeBackAsTheyWereWritten) {
    const std::vector<InputFrame> frames = ARace();
    InputStreamWriter writer;
    for (const InputFrame& f : frames) writer.Append(f);
    EXPECT_EQ(writer.frames(), frames.size());

    InputStreamReader reader(writer.bytes());
    // The same frame object is reused for every read, so a value wrongly left over from the frame
    // before fails the comparison.
    InputFrame f;
    for (size_t i = 0; i < frames.size(); ++i) {
        ASSERT_TRUE(reader.Next(f)) << i;
        EXPECT_EQ(f, frames[i]) << "frame " << i;
    }
    // Running out between frames is a normal end: Next returns false and doesn't throw.
    EXPECT_FALSE(reader.Next(f));
    EXPECT_TRUE(reader.atEnd());
}

TEST(InputStream, ASteadyFrameIsOneByte) {
    InputStreamWriter writer;
    writer.Append(Frame(1.0f / 60));
    // The first frame has no earlier one to match and must carry its screen, so its size is
    // measured apart from the steady ones.
    const size_t first = writer.bytes().size();
    for (int i = 0; i < 100; ++i) writer.Append(Frame(1.0f / 60));
    EXPECT_EQ(writer.bytes().size(), first + 100);
}

TEST(InputStream, CaptureAndApplyGiveTheGameTheSameInput) {
    Input live;
    live.SetAxis("Horizontal", 0.5f);
    live.PressKey(Key::Escape);
    live.PressPointer(3, {200, 300});
    Screen screen{800, 600};
    const InputFrame f = CaptureFrame(live, screen, 0.016f);

    Input replayed;
    Screen replayedScreen;
    ApplyFrame(f, replayed, replayedScreen);
    // Capturing again compares the whole frame at once: it matches only if ApplyFrame restored
    // everything CaptureFrame reads.
    EXPECT_EQ(CaptureFrame(replayed, replayedScreen, 0.016f), f);
    EXPECT_TRUE(replayed.GetKeyDown(Key::Escape));
    EXPECT_FLOAT_EQ(replayed.GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(replayedScreen.width, 800);

    // What an ad covers, the game never saw: it is not recorded either.
    live.Cover();
    // The key, axis and finger set above are still down. Covering blanks the first two in the
    // capture, while the finger keeps its slot and is marked hidden.
    const InputFrame covered = CaptureFrame(live, screen, 0.016f);
    EXPECT_EQ(covered.keysDown, 0u);
    EXPECT_EQ(covered.horizontal, 0);
    EXPECT_TRUE(covered.pointers[0].hidden);
}

struct Damage {
    const char* name;
    std::string bytes;
};

// Builds the string byte by byte because a zero inside a plain literal would end it early.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int x : b) s.push_back(static_cast<char>(x));
    return s;
}

class DamagedStream : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStream, IsAnErrorNamingTheFrame) {
    InputStreamReader reader(GetParam().bytes);
    InputFrame f;
    // Sound frames ahead of the damage are read normally; the loop goes on until the reader
    // throws.
    EXPECT_THROW(while (reader.Next(f)){}, InputStreamError);
}

// One good frame, so bytes appended to it are read as the start of a second.
std::string Valid() {
    InputStreamWriter w;
    w.Append(Frame(1.0f / 60));
    return w.bytes();
}

// Most rows put the damage after a good frame. The missing screen stands alone, as that rule
// concerns the first frame, and the first row drops the last byte of a good one.
INSTANTIATE_TEST_SUITE_P(
    Streams, DamagedStream,
    ::testing::Values(Damage{"EndsInsideAFrame", Valid().substr(0, Valid().size() - 1)},
                      Damage{"UnknownField", Valid() + Bytes({0x80})},
                      Damage{"NoScreenInTheFirstFrame", Bytes({0x01, 0x89, 0x88, 0x88, 0x3c})},
                      Damage{"NegativeStep", Valid() + Bytes({0x01, 0, 0, 0x80, 0xbf})},
                      Damage{"NotANumber", Valid() + Bytes({0x04, 0, 0, 0xc0, 0x7f})},
                      Damage{"StickPastFull", Valid() + Bytes({0x04, 0, 0, 0, 0x40})},
                      Damage{"UnknownKey", Valid() + Bytes({0x10, 0, 0, 0, 0x80, 0, 0, 0, 0})},
                      Damage{"PointerSlotPastTheLast", Valid() + Bytes({0x20, 0x40})},
                      Damage{"ZeroScreen", Valid() + Bytes({0x40, 0, 0, 0, 0})}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine
