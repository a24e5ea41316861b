#pragma once
// The program's one writer of decimal numbers: result rows, telephone and house texts, the
// telephone column of every scanned record (two digits per division: it runs per record) and the
// sample-city generator.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace abonix {

// The most digits an unsigned number of 64 bits has.
inline constexpr std::size_t kMaxDecimalDigits = 20;

// Writes the decimal digits of value at out, filled on the left with "0" to at least min_digits
// characters, and gives how many it wrote: at most the larger of kMaxDecimalDigits and
// min_digits, which out must have room for.
template <class Unsigned>
inline std::size_t WriteDecimal(char* out, Unsigned value, std::size_t min_digits = 1) {
  static_assert(std::is_unsigned_v<Unsigned> && sizeof(Unsigned) <= 8);
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char digits[kMaxDecimalDigits];
  std::size_t n = kMaxDecimalDigits;  // digits fill the array from its end
  while (value >= 100) {
    const auto pair = static_cast<std::size_t>(value % 100) * 2;
    value /= 100;
    digits[--n] = kPairs[pair + 1];
    digits[--n] = kPairs[pair];
  }
  if (value >= 10) {
    digits[--n] = kPairs[static_cast<std::size_t>(value) * 2 + 1];
    digits[--n] = kPairs[static_cast<std::size_t>(value) * 2];
  } else {
    digits[--n] = static_cast<char>('0' + value);
  }
  std::size_t count = 0;
  for (; count + (kMaxDecimalDigits - n) < min_digits; ++count) out[count] = '0';
  while (n < kMaxDecimalDigits) out[count++] = digits[n++];
  return count;
}

}  // namespace abonix
