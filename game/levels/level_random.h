#pragma once
// The draws that shape a level (its rivals' names and speeds, a generated
// course). Written out here rather than taken from <random>, whose
// distributions differ between standard libraries: the same level number or
// name must give the same level everywhere.
#include <cstdint>
#include <string_view>

namespace game {

class LevelRandom {
  public:
    explicit LevelRandom(uint64_t seed) : state_(seed) {}

    uint64_t Next() {  // splitmix64
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // An integer from lo to hi, both included.
    int Int(int lo, int hi) {
        if (hi <= lo) return lo;
        return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
    }
    // A number from lo to hi, in steps of a thousandth (so it writes out exactly).
    double Real(double lo, double hi) {
        const double t = static_cast<double>(Next() % 1001) / 1000.0;
        return lo + (hi - lo) * t;
    }
    bool Chance(double p) { return static_cast<double>(Next() % 10000) < p * 10000.0; }

  private:
    uint64_t state_;
};

// FNV-1a: a seed from a name.
inline uint64_t HashName(std::string_view text) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return h;
}

}  // namespace game
