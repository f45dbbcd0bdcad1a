#pragma once

// A generator of the drawn families of boolean tests: its sequence is fixed by its seed on
// every platform (the standard distributions are not), so that a family's rows, and the names
// its known failures are listed under, are the same on every machine.

#include <cstdint>

class KyrTestDraws {
 public:
  explicit KyrTestDraws(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    state_ += 0x9e3779b97f4a7c15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  /// A number in [0, n).
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  /// A number in [lo, hi), on a grid of 2^-20 of the span.
  double In(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(Next() % (1u << 20)) / (1u << 20);
  }

 private:
  uint64_t state_;
};
