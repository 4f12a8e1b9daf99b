/*
 * Checks how saved progress is read from and first written to the key-value store: defaults for
 * missing keys, the starter record, the unlock text and numbers out of range. Each test gets its
 * own empty in-memory store. Tests write raw values under the stored keys and read them back
 * through the progress functions, or the other way round, so the key names themselves are checked
 * too.
 */
#include "game/common/saved_progress.h"

#include <gtest/gtest.h>

#include "engine/app/log.h"
#include "engine/store/store.h"
#include "game/common/characters.h"

namespace game::progress {
namespace {

class SavedProgressTest : public ::testing::Test {
  protected:
    engine::Log log;
    std::unique_ptr<engine::Store> store;
    void SetUp() override {
        log.echo = false;
        store = engine::Store::Open(":memory:", log);
    }
};

TEST_F(SavedProgressTest, AFreshRecordReadsTheMissingKeyDefaults) {
    EXPECT_EQ(Gold(*store), 0);
    EXPECT_EQ(LevelProgression(*store), 2);
    EXPECT_EQ(ChoosenCharacter(*store), 0);  // a race before any menu runs character 0
    for (int c = 0; c < kCharacterCount; ++c) EXPECT_FALSE(IsUnlocked(*store, c)) << c;
    // Reading must not create the key, or a later first launch would take the record for an
    // existing one.
    EXPECT_FALSE(store->HasKey("Gold"));
}

TEST_F(SavedProgressTest, FirstLaunchWritesTheStarterRecord) {
    WriteFirstLaunchDefaults(*store);
    // The fallback of -1 differs from every expected value, so a key that was never written cannot
    // pass as its default.
    EXPECT_EQ(store->GetInt("Gold", -1), 0);
    EXPECT_EQ(store->GetInt("LevelProgression", -1), 2);
    EXPECT_EQ(store->GetInt("ChoosenCharacter", -1), 11);
    EXPECT_EQ(store->GetString("Repairer"), "True");
    for (int c = 0; c < kCharacterCount; ++c)
        EXPECT_EQ(IsUnlocked(*store, c), c == kStarterCharacter) << c;
}

TEST_F(SavedProgressTest, FirstLaunchWritesOnlyWhatIsMissing) {
    store->SetInt("Gold", 250);
    store->SetInt("LevelProgression", 7);
    store->SetInt("ChoosenCharacter", 3);
    // Even the starter character's own key counts as present, so the first launch leaves it
    // locked.
    store->SetString("Repairer", "False");
    WriteFirstLaunchDefaults(*store);
    EXPECT_EQ(Gold(*store), 250);
    EXPECT_EQ(LevelProgression(*store), 7);
    EXPECT_EQ(ChoosenCharacter(*store), 3);
    EXPECT_FALSE(IsUnlocked(*store, kStarterCharacter));
}

TEST_F(SavedProgressTest, OnlyTheExactTrueUnlocks) {
    const std::pair<const char*, bool> cases[] = {{"True", true},  {"true", false},
                                                  {"TRUE", false}, {"False", false},
                                                  {"", false},     {"1", false}};
    for (auto [value, unlocked] : cases) {
        store->SetString("Hero", value);
        // Character 8 is the one stored under "Hero".
        EXPECT_EQ(IsUnlocked(*store, 8), unlocked) << value;
    }
}

TEST_F(SavedProgressTest, ModelIndexFallsBackToCharacterZeroOutsideTheTable) {
    // 16 is the last index of the table and 17 the first past it.
    const std::pair<int, int> cases[] = {{0, 0}, {11, 11}, {16, 16}, {17, 0}, {-1, 0}, {99, 0}};
    for (auto [stored, index] : cases) {
        store->SetInt("ChoosenCharacter", stored);
        EXPECT_EQ(ChoosenModelIndex(*store, kCharacterCount), index) << stored;
    }
}

// Stored beyond 32 bits (an edited record): the character is out of the
// table, not 11; gold and the level keep the nearest 32-bit number rather
// than wrapping into a small or negative one.
TEST_F(SavedProgressTest, SixtyFourBitValuesAreOutOfRangeNotWrapped) {
    // The low 32 bits of this number are 11, a valid character, so plain truncation would choose
    // it.
    const int64_t wrapsTo11 = (int64_t{1} << 32) + 11;
    store->SetInt64("ChoosenCharacter", wrapsTo11);
    EXPECT_EQ(ChoosenCharacter(*store), 0);
    EXPECT_EQ(ChoosenModelIndex(*store, kCharacterCount), 0);
    // Truncated, 2^40 would read as 0 and 2^32 + 5 as 5; both have to stop at the largest int.
    // -2^33 would also become 0 and has to stop at the smallest. The last row is the limit itself,
    // which passes unchanged.
    const std::pair<int64_t, int> gold[] = {{int64_t{1} << 40, 2147483647},
                                            {(int64_t{1} << 32) + 5, 2147483647},
                                            {-(int64_t{1} << 33), -2147483647 - 1},
                                            {2147483647, 2147483647}};
    for (auto [stored, read] : gold) {
        store->SetInt64("Gold", stored);
        EXPECT_EQ(Gold(*store), read) << stored;
        store->SetInt64("LevelProgression", stored);
        EXPECT_EQ(LevelProgression(*store), read) << stored;
    }
}

}  // namespace
}  // namespace game::progress
