#pragma once
// The seventeen characters: their numbers (the values of ModelIDs) and the
// saved-progress keys of their unlock flags, which are also the names of the
// menu's character models.
#include <array>
#include <string_view>

namespace game {

constexpr int kCharacterCount = 17;
constexpr int kStarterCharacter = 11;  // the Repairer, owned by a new player

constexpr std::array<std::string_view, kCharacterCount> kCharacterKeys = {
    "Amazon",     "Baseball",   "BioHaz", "Boxer",  "Clown",      "FlatyBoss",
    "Footballer", "Goalkeeper", "Hero",   "Hockey", "Karate",     "Repairer",
    "Roller",     "Skater",     "Skier",  "Tennis", "Volleyball",
};

// The unlock key of a character number; empty outside 0..16.
std::string_view CharacterKey(int character);

}  // namespace game
