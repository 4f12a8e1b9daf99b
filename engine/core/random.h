#pragma once
// The one source of random draws. Headless runs seed it from --seed, so two
// runs with the same arguments draw the same numbers.
#include <cstdint>
#include <random>  // mt19937_64 only

namespace engine {

class Random {
  public:
    void Seed(uint64_t seed) { gen_.seed(seed); }
    // An integer from min (inclusive) to max (exclusive); min when the range is empty.
    // The ranges are our own, not <random>'s distributions: the standard fixes
    // mt19937_64's output but not how a distribution maps it, and libc++ and
    // libstdc++ map it differently, so the same seed would race differently.
    int Range(int min, int max) {
        if (max <= min) return min;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        // Multiply-shift on the draw's top 32 bits: span < 2^32, so the product fits.
        const uint64_t pick = ((gen_() >> 32) * span) >> 32;
        return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(pick));
    }
    // A float from min to max (inclusive).
    float Range(float min, float max) {
        if (max <= min) return min;
        // 24 random bits: every float in [0, 1] that the step can reach, 1 included.
        const float unit = static_cast<float>(gen_() >> 40) / static_cast<float>((1u << 24) - 1);
        const float value = min + (max - min) * unit;
        return value > max ? max : value;
    }
    float Value() { return Range(0.0f, 1.0f); }
    // 64 raw bits of the generator (a seed for a fresh generator).
    uint64_t Bits() { return gen_(); }

  private:
    std::mt19937_64 gen_{0x5eed};
};

}  // namespace engine
