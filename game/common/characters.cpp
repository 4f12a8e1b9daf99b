/*
 * Looks up a character's key, checking the range before the unsigned cast.
 */
#include "game/common/characters.h"

namespace game {

std::string_view CharacterKey(int character) {
    if (character < 0 || character >= kCharacterCount) return {};
    return kCharacterKeys[static_cast<size_t>(character)];
}

}  // namespace game
