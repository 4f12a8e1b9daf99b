#pragma once
// The one source of random draws. Headless runs seed it from --seed, so two
// runs with the same arguments draw the same numbers.
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    void Seed(uint64_t seed) { gen_.seed(seed); }
    // An integer from min (inclusive) to max (exclusive); min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(gen_);
    }
    // A float from min to max (inclusive).
    float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(gen_);
    }
    float Value() { return Range(0.0f, 1.0f); }
    std::mt19937_64& generator() { return gen_; }

  private:
    std::mt19937_64 gen_{0x5eed};
};

}  // namespace engine
