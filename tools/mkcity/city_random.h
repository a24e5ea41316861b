#pragma once
// The sample city's random numbers: splitmix64, integer arithmetic only, so that a seed gives the
// same city with every compiler and standard library.

#include <cstdint>

namespace abonix::city {

class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
  // An independent stream for one part of the city (tag names the part).
  SplitMix64(std::uint64_t seed, std::uint64_t tag) : state_(seed) {
    state_ = Next() ^ (tag * 0xD6E8FEB86659FD93ull);
  }

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to n-1 (n > 0), without division.
  std::uint32_t Below(std::uint32_t n) {
    return static_cast<std::uint32_t>(((Next() >> 32) * n) >> 32);
  }
  // lo to hi inclusive.
  std::uint32_t Between(std::uint32_t lo, std::uint32_t hi) { return lo + Below(hi - lo + 1); }
  // True in percent cases out of 100.
  bool Percent(std::uint32_t percent) { return Below(100) < percent; }
  // 0 to n-1, small values more likely (the smaller of two draws).
  std::uint32_t Low(std::uint32_t n) {
    const std::uint32_t a = Below(n), b = Below(n);
    return a < b ? a : b;
  }

 private:
  std::uint64_t state_;
};

}  // namespace abonix::city
