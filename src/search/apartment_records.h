#pragma once
// How the apartment directories (formats 2 and 6) frame their records: 11 bytes of words and
// initials, and the surname characters the control value says the record carries. The scanners
// and the side index read the records with these same rules.

#include <cstdint>

namespace abonix {

inline constexpr std::int32_t kApartmentFixedBytes = 11;
inline constexpr int kLongestSurname = 30;
inline constexpr std::uint32_t kFeminineControl = 31;
inline constexpr std::uint8_t kFeminineEnding866 = 128;   // "А" in CP866
inline constexpr std::uint8_t kFeminineEnding1251 = 192;  // "А" in Windows-1251

// Surname characters a record carries for its control value.
inline std::int32_t CarriedSurname(std::uint32_t control) {
  return control >= 1 && control <= kLongestSurname ? static_cast<std::int32_t>(control) : 0;
}

// The control value of the record at r: format 2 keeps it in the low 7 bits of byte 0, format 6
// in byte 8.
inline std::uint32_t ApartmentControl(bool win, const std::uint8_t* r) {
  return win ? r[8] : (r[0] & 0x7Fu);
}

// Where the carried surname characters begin.
inline std::int32_t SurnameAt(bool win) {
  return win ? 9 : 11;
}

}  // namespace abonix
