/*
 * Draws character numbers at random from a list that shrinks with each deal and is rebuilt when it
 * runs out.
 */
#include "game/race/costume_deck.h"

#include "engine/core/random.h"

namespace game {

CostumeDeck::CostumeDeck(int characters, int player) : characters_(characters), player_(player) {
    left_.reserve(static_cast<size_t>(characters > 0 ? characters : 0));
}

void CostumeDeck::Refill() {
    for (int c = 0; c < characters_; ++c)
        if (c != player_) left_.push_back(c);
    // With the player's the only character there is, the rivals wear it too.
    if (left_.empty() && characters_ > 0) left_.push_back(player_);
}

int CostumeDeck::Deal(engine::Random& random) {
    if (left_.empty()) Refill();
    if (left_.empty()) return 0;
    // The pick indexes left_, so this relies on Range leaving out its upper bound.
    const size_t pick = static_cast<size_t>(random.Range(0, static_cast<int>(left_.size())));
    const int character = left_[pick];
    // The last entry fills the gap, so nothing shifts: picking slot 0 of {0, 2, 3} leaves {3, 2}.
    left_[pick] = left_.back();
    left_.pop_back();
    return character;
}

}  // namespace game
