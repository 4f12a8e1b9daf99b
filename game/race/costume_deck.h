#pragma once
// Deals the rivals' characters for one race: never the player's own, so the
// player always tells their runner from the pack, and no character a second
// time before every other one has been dealt.
#include <vector>

namespace engine {
class Random;
}

namespace game {

class CostumeDeck {
  public:
    // `characters` models to deal from, `player` the one the player wears.
    CostumeDeck(int characters, int player);
    // The next rival's character; one draw from `random` each.
    int Deal(engine::Random& random);

  private:
    void Refill();

    int characters_;
    int player_;
    std::vector<int> left_;  // not yet dealt in this round
};

}  // namespace game
