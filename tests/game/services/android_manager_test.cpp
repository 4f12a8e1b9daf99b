#include "game/services/android_manager.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(AndroidManager, LooksUpOnceAndPulsesEachTime) {
    AndroidManager::mHapticFeedbackManager.reset();
    // Headless, off Android and without a controller, the pulse is not felt.
    EXPECT_FALSE(AndroidManager::HapticFeedback());
    AndroidManager::HapticFeedbackManager* first = AndroidManager::mHapticFeedbackManager.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->PlayerView, nullptr);
    EXPECT_FALSE(AndroidManager::HapticFeedback());
    EXPECT_EQ(AndroidManager::mHapticFeedbackManager.get(), first);
}

}  // namespace
}  // namespace game
