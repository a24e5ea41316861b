#pragma once
// Damage done to database files for the hardening tests: cuts, runs of random bytes, top bits.

#include <cstddef>
#include <cstdint>
#include <string>

namespace abonix::test {

// A small deterministic generator of damage, independent of the standard library's engines.
class Damage {
 public:
  explicit Damage(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }

  // One kind of damage to the records after the 256-byte header; true when it was a cut.
  bool Apply(std::string& file) {
    const std::size_t records = file.size() > 256 ? file.size() - 256 : 0;
    switch (Below(3)) {
      case 0:  // cut short anywhere in the records
        file.resize(256 + Below(records + 1));
        return true;
      case 1:  // a few runs of random bytes
        for (int run = 0; run < 4 && records > 0; ++run) {
          const std::size_t at = 256 + Below(records);
          for (std::size_t i = at; i < file.size() && i < at + 1 + Below(8); ++i)
            file[i] = static_cast<char>(Next());
        }
        break;
      default:  // every byte with the top bit set: the longest texts and line records
        for (std::size_t i = 256; i < file.size(); i += 1 + Below(64))
          file[i] = static_cast<char>(0xFF);
        break;
    }
    return false;
  }

 private:
  std::uint64_t state_;
};

}  // namespace abonix::test
