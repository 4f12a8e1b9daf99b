/*
 * Follows finger ids through the input's fixed pointer slots: a press claims a free slot, and
 * BeginFrame clears the one-frame flags and frees slots released in the frame before.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"

using namespace engine;

namespace {

TEST(PointerInput, FingersKeepTheirSlotUntilTheFrameAfterTheyGoUp) {
    Input in;
    in.PressPointer(7, {10, 20});
    in.PressPointer(9, {30, 40});
    EXPECT_EQ(in.pointers[0].id, 7);
    EXPECT_EQ(in.pointers[1].id, 9);
    EXPECT_TRUE(in.pointers[0].pressed && in.pointers[0].down);
    in.BeginFrame();
    EXPECT_FALSE(in.pointers[0].pressed);
    EXPECT_TRUE(in.pointers[0].down);

    in.MovePointer(7, {15, 25});
    in.ReleasePointer(7);
    EXPECT_EQ(in.pointers[0].position, glm::vec2(15, 25));
    EXPECT_TRUE(in.pointers[0].released);
    EXPECT_EQ(in.pointers[0].id, 7);  // still readable this frame
    in.BeginFrame();
    EXPECT_EQ(in.pointers[0].id, -1);
    in.PressPointer(3, {0, 0});  // the free slot is used again
    EXPECT_EQ(in.pointers[0].id, 3);
    EXPECT_EQ(in.pointers[1].id, 9);

    // Fingers 3 and 9 still hold slots, so these ten presses outnumber the free ones; the surplus
    // must neither evict a finger nor overrun the array.
    for (int f = 20; f < 30; ++f) in.PressPointer(f, {0, 0});  // more fingers than slots
    int used = 0;
    for (auto& p : in.pointers) used += p.id >= 0;
    EXPECT_EQ(used, Input::kMaxPointers);
}

}  // namespace
