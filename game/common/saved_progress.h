#pragma once
// The saved-progress record: its 20 keys, what a reader gets when a key is
// missing and what the first menu start writes. Every reader and writer of the
// record goes through these names so that a key is spelt in one place.
#include <cstdint>
#include <string_view>

namespace engine {
class Store;
}

namespace game::progress {

inline constexpr std::string_view kGold = "Gold";
inline constexpr std::string_view kLevelProgression = "LevelProgression";
inline constexpr std::string_view kChoosenCharacter = "ChoosenCharacter";
// The unlock keys are the character keys of characters.h; only "True" unlocks.
inline constexpr std::string_view kUnlocked = "True";
inline constexpr std::string_view kLocked = "False";

// What readers pass when a key is missing.
inline constexpr int kMissingGold = 0;
inline constexpr int kMissingLevelProgression = 2;
inline constexpr int kMissingCharacter = 0;

// What the first menu start writes when a key is missing.
inline constexpr int kFirstGold = 0;
inline constexpr int kFirstLevelProgression = 2;
inline constexpr int kFirstCharacter = 11;  // the Repairer
inline constexpr std::string_view kFirstUnlockedKey = "Repairer";

// The scene after the main menu, which the reset control goes back to.
inline constexpr int kResetLevelProgression = 1;

// A count beyond 32 bits (an edited or foreign record, or a sum past the
// top) as the nearest 32-bit number, never wrapped into a small or negative one.
int Saturated(int64_t v);

// Gold and the level beyond 32 bits read as the nearest 32-bit number, never
// wrapped.
int Gold(const engine::Store& s);
int LevelProgression(const engine::Store& s);
// The stored character number, 0 when missing (a race never writes it) and
// when outside 32 bits, like any other number the table does not hold.
int ChoosenCharacter(const engine::Store& s);
// The model to race with out of `modelCount`: the stored number, or character 0
// when the key is missing or holds a number outside the table.
int ChoosenModelIndex(const engine::Store& s, int modelCount);
bool IsUnlocked(const engine::Store& s, int character);

// First menu start: "ChoosenCharacter", "Repairer", "LevelProgression" and
// "Gold", in that order, each only when missing.
void WriteFirstLaunchDefaults(engine::Store& s);

}  // namespace game::progress
