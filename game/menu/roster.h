#pragma once
// The roster's browse handlers and unlock messages, one row per character
// number (the unlock keys are in game/common/characters.h). Handler names,
// keys and messages are spelt independently of each other, as the game has
// always had them.
#include <array>
#include <string_view>

#include "game/common/characters.h"

namespace game {

struct RosterRow {
    std::string_view handler;        // the bound operation of the character's button
    std::string_view unlockMessage;  // shown by the unlocked pop-up
};

inline constexpr std::array<RosterRow, kCharacterCount> kRoster = {{
    {"ChangeToAmazon", "You Have Unlocked The Amazon!"},
    {"ChangeToBaseball", "You Have Unlocked The Baseball!"},
    {"ChangeToBioHaz", "You Have Unlocked The BioHazzard!"},
    {"ChangeToBoxer", "You Have Unlocked The Boxer!"},
    {"ChangeToClown", "You Have Unlocked The Clown!"},
    {"ChangeToFlatyBoss", "You Have Unlocked The Flaty Boss!"},
    {"ChangeToFootballer", "You Have Unlocked The FootBaller!"},
    {"ChangeToGoalKeeper", "You Have Unlocked The Goal Keeper!"},
    {"ChangeToHero", "You Have Unlocked The Hero!"},
    {"ChangeToHockey", "You Have Unlocked The Hockey Player!"},
    {"ChangeToKarate", "You Have Unlocked The Karate Master!"},
    {"ChangeToRepairer", "You Have Unlocked The Repairer!"},
    {"ChangeToRoller", "You Have Unlocked The Roller!"},
    {"ChangeToSkater", "You Have Unlocked The Skater!"},
    {"ChangeToSkier", "You Have Unlocked The Skier!"},
    {"ChangeToTennis", "You Have Unlocked The Tennis Player!"},
    {"ChangeToVolleyBall", "You Have Unlocked The Volleyball Player!"},
}};

}  // namespace game
