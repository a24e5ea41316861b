#pragma once
// The small text operations the whole program shares: trimming, words of a command line, number
// reading, code-page conversion of Russian text, telephone and house formats. Upper-casing is
// the folding module's (text/folding.h).
// Texts are Windows-1251; results longer than 255 bytes keep their first 255.

#include <cstdint>
#include <string>
#include <string_view>

#include "text/text255.h"

namespace abonix {

// Blanks (code 32 only) removed from both ends; tabs stay.
void TrimBlanks(Text255& text);
std::string_view TrimBlanks(std::string_view text);

// Removes the first word (up to the first blank, after trimming) from line and gives it trimmed.
Text255 NextWord(Text255& line);
// The next word as a number; def when there is none or it is not a whole number.
std::int32_t NextInt(Text255& line, std::int32_t def);
// The next word read as NextInt with default def; true exactly when it is 1.
bool NextFlag(Text255& line, std::uint8_t def);

struct NumberReading {
  std::int32_t value = 0;  // on failure: the digits read before the offending character, unsigned
  bool ok = false;
};
// Leading blanks, one sign or "$" for hexadecimal, digits, nothing after. 32-bit overflow fails.
NumberReading ReadNumber(std::string_view text);

// CP866 to Windows-1251 for the letters; digits, Latin and pseudo-graphics stay.
std::uint8_t DosToWinChar(std::uint8_t c);
void DosToWin(Text255& text);
void DosToWin(char* bytes, std::size_t n);
// The inverse for the letters DosToWinChar maps (used by the writers of DOS-text directories).
std::uint8_t WinToDosChar(std::uint8_t c);

// separator before every n-th character counted from the end, never before the first.
Text255 GroupFromRight(const Text255& text, char separator, int n);
// "(8312) 34-56-78" style: code kept, the rest grouped by two from the right with "-".
Text255 FormatPhone(const Text255& phone);
Text255 StripDashes(const Text255& text);
// Decimal text, empty for 0.
Text255 NumberOrEmpty(std::int64_t value);
// Decimal text padded with "0" on the left to at least 6 characters.
Text255 PhoneNumberToText(std::int32_t number);

struct HouseNumber {
  std::uint16_t house = 0;
  std::uint8_t letter = 0;  // Windows-1251 code minus 191; 0 for none
  std::uint8_t building = 0;
  friend bool operator==(const HouseNumber&, const HouseNumber&) = default;
};
// house, letter, "/" building: 5, 5А, 5а/1, /3.
Text255 FormatHouse(std::uint16_t house, std::uint8_t letter, std::uint8_t building);
// The search panel's house text (already upper-cased by the caller).
HouseNumber ParseHouse(const Text255& text);
// A house text stored in a notebook record.
HouseNumber ParseStoredHouse(const Text255& text);

// folder + name (absolute names, beginning with "/", stay as given), with ".Phn" added unless the
// name already ends in ".phn" in any letter case. Paths are the system's bytes, never cut.
std::string MakeDatabasePath(const std::string& folder, std::string_view name);

}  // namespace abonix
