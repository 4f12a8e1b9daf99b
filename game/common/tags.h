#pragma once
// Tags of runner roots. Course volumes and the rivals' contact rule act only
// on bodies tagged with exactly these strings.
#include <string_view>

namespace game {

inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr std::string_view kEnemyTag = "Enemy";

inline bool IsRunnerTag(std::string_view tag) {
    return tag == kPlayerTag || tag == kEnemyTag;
}

}  // namespace game
