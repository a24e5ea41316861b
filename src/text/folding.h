#pragma once
// How texts are folded and compared, the one place the program keeps these rules: the upper
// case that names and streets are compared in (the search, the side index, the typo
// candidates), and the readings of what a user probably meant when a text finds nothing: "ё"
// taken as "е", the text typed in the other keyboard layout, Latin letters written for Cyrillic
// ones, one typo. Texts are Windows-1251 bytes; every function leaves bytes it has no rule for as
// they are.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/text255.h"

namespace abonix {

// Upper case as the search compares names and streets: a-z and а-я (224-255) lose 32; every
// other byte stays, "ё" too (so "ё" and "Ё" stay apart, as the directories' rules have them).
inline std::uint8_t UpperCase1251Char(std::uint8_t c) {
  return static_cast<std::uint8_t>(((c >= 97 && c <= 122) || c >= 224) ? c - 32 : c);
}
void UpperCase1251(Text255& text);
Text255 UpperCase1251Copy(const Text255& text);
std::string UpperCase1251(std::string_view text);

// "ё" and "Ё" become "е" and "Е"; nothing else changes.
std::string FoldYo(std::string_view text);
// The text with "е" read as "ё" where it may have been meant: every choice of its first
// kMaxYoGuesses "е"/"Е" letters, one or more of them, fewest first, letter case kept. Empty for a
// text without "е".
constexpr int kMaxYoGuesses = 3;
std::vector<std::string> YoGuesses(std::string_view text);
// Whether the text holds an "ё" or "Ё" (FoldYo changes it).
bool HasYo(std::string_view text);

// The text as the same keys give it in the other layout of a Russian keyboard (ЙЦУКЕН and
// QWERTY). Only keys that give a letter in the other layout change: Latin letters, [ ] ; ' , . `
// and their shifted forms become Cyrillic letters; Cyrillic letters become those keys.
std::string LatinKeysToCyrillic(std::string_view text);
std::string CyrillicToLatinKeys(std::string_view text);

// Latin letters read as a transliteration of Cyrillic ("Ivanov" → "Иванов", "Kuznetsov" →
// "Кузнецов", "Shchukin" → "Щукин"): the common passport and library schemes read backwards,
// longest letter group first. A group takes the case of its first letter.
std::string TransliterateToCyrillic(std::string_view text);
// Whether the text holds a Latin letter.
bool HasLatinLetter(std::string_view text);

// Shortest text a typo is looked for in: below it one changed letter turns too many texts into
// one another for a guess to be worth offering.
constexpr std::size_t kTypoMinLength = 5;
// Whether a and b are equal but for one typo: one letter wrong, missing or extra, or two
// neighbouring letters swapped. Equal texts are not a typo of each other.
bool IsOneTypoApart(std::string_view a, std::string_view b);

}  // namespace abonix
