/*
 * Reads the progress record with a fallback for each missing key, and fills the gaps at the first
 * menu start. Gold and level are read as 64-bit numbers and clamped to int, while
 * ChoosenModelIndex checks the character number against the caller's model count.
 */
#include "game/common/saved_progress.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/store/store.h"
#include "game/common/characters.h"

namespace game::progress {

// The clamp comes before the cast, so 2147483648 becomes 2147483647 instead of wrapping negative.
int Saturated(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int Gold(const engine::Store& s) {
    return Saturated(s.GetInt64(kGold, kMissingGold));
}

int LevelProgression(const engine::Store& s) {
    return Saturated(s.GetInt64(kLevelProgression, kMissingLevelProgression));
}

int ChoosenCharacter(const engine::Store& s) {
    return s.GetInt(kChoosenCharacter, kMissingCharacter);
}

int ChoosenModelIndex(const engine::Store& s, int modelCount) {
    int n = ChoosenCharacter(s);
    // A number the table does not hold (an old or edited record) would index
    // past it; race as the character a missing key gives.
    if (n < 0 || n >= modelCount) return kMissingCharacter;
    return n;
}

bool IsUnlocked(const engine::Store& s, int character) {
    std::string_view key = CharacterKey(character);
    // An empty key means the number is outside the table, and the store is then not asked.
    return !key.empty() && s.GetString(key) == kUnlocked;
}

void WriteFirstLaunchDefaults(engine::Store& s) {
    if (!s.HasKey(kChoosenCharacter)) s.SetInt(kChoosenCharacter, kFirstCharacter);
    if (!s.HasKey(kFirstUnlockedKey)) s.SetString(kFirstUnlockedKey, kUnlocked);
    if (!s.HasKey(kLevelProgression)) s.SetInt(kLevelProgression, kFirstLevelProgression);
    // Testing for the key, not its value, keeps a stored balance.
    if (!s.HasKey(kGold)) s.SetInt(kGold, kFirstGold);
}

}  // namespace game::progress
