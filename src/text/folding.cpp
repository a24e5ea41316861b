// Upper case, folding tables, keyboard layout map, transliteration and the one-typo test. The
// tables are written as UTF-8 text for reading and turned into Windows-1251 byte maps once.

#include "text/folding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "text/cp1251.h"

namespace abonix {

namespace {

constexpr std::uint8_t kYoUpper = 0xA8, kYoLower = 0xB8, kYeUpper = 0xC5, kYeLower = 0xE5;

std::string Bytes(std::string_view utf8) {
  return Utf8ToCp1251(utf8).bytes;
}

bool IsLatinLetter(std::uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char LatinLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
// Upper case of a Cyrillic lower-case byte for a capital letter written (the comparing upper
// case leaves "ё" alone).
std::uint8_t CyrillicUpper(std::uint8_t c) {
  return c == kYoLower ? kYoUpper : UpperCase1251Char(c);
}

// The keys of a Russian keyboard: the same key in the Latin and in the Cyrillic layout.
constexpr std::string_view kLatinKeys =
    "qwertyuiop[]asdfghjkl;'zxcvbnm,.`QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~";
constexpr std::string_view kCyrillicKeys =
    "йцукенгшщзхъфывапролджэячсмитьбюёЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ";

struct LayoutMaps {
  std::array<std::uint8_t, 256> to_cyrillic{};
  std::array<std::uint8_t, 256> to_latin{};
  LayoutMaps() {
    for (int i = 0; i < 256; ++i) to_cyrillic[i] = to_latin[i] = static_cast<std::uint8_t>(i);
    const std::string cyr = Bytes(kCyrillicKeys);
    for (std::size_t i = 0; i < kLatinKeys.size(); ++i) {
      const auto l = static_cast<std::uint8_t>(kLatinKeys[i]);
      const auto c = static_cast<std::uint8_t>(cyr[i]);
      to_cyrillic[l] = c;
      to_latin[c] = l;
    }
  }
};
const LayoutMaps& Layout() {
  static const LayoutMaps maps;
  return maps;
}

std::string MapBytes(std::string_view text, const std::array<std::uint8_t, 256>& map) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(map[static_cast<std::uint8_t>(ch)]);
  return out;
}

// Latin letter groups and what they stand for, longest groups first so that the first group
// that fits is the one meant.
constexpr std::pair<std::string_view, std::string_view> kTranslitGroups[] = {
    {"shch", "щ"}, {"sch", "щ"}, {"zh", "ж"}, {"kh", "х"}, {"ts", "ц"}, {"ch", "ч"}, {"sh", "ш"},
    {"yu", "ю"},   {"ya", "я"},  {"yo", "ё"}, {"ye", "е"}, {"ju", "ю"}, {"ja", "я"}, {"jo", "ё"},
    {"ck", "к"},   {"a", "а"},   {"b", "б"},  {"c", "ц"},  {"d", "д"},  {"e", "е"},  {"f", "ф"},
    {"g", "г"},    {"h", "х"},   {"i", "и"},  {"j", "й"},  {"k", "к"},  {"l", "л"},  {"m", "м"},
    {"n", "н"},    {"o", "о"},   {"p", "п"},  {"q", "к"},  {"r", "р"},  {"s", "с"},  {"t", "т"},
    {"u", "у"},    {"v", "в"},   {"w", "в"},  {"x", "кс"}, {"y", "ы"},  {"z", "з"},  {"'", "ь"},
};

bool IsLatinVowel(char c) {
  c = LatinLower(c);
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}
bool IsCyrillicVowel(std::uint8_t c) {
  static const std::string vowels = Bytes("аеёиоуыэюяАЕЁИОУЫЭЮЯ");
  return c != 0 && vowels.find(static_cast<char>(c)) != std::string::npos;
}

}  // namespace

void UpperCase1251(Text255& text) {
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = UpperCase1251Char(text[i]);
}

Text255 UpperCase1251Copy(const Text255& text) {
  Text255 copy(text);
  UpperCase1251(copy);
  return copy;
}

std::string UpperCase1251(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(UpperCase1251Char(static_cast<std::uint8_t>(c)));
  return out;
}

std::string FoldYo(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    const auto c = static_cast<std::uint8_t>(ch);
    if (c == kYoUpper) ch = static_cast<char>(kYeUpper);
    if (c == kYoLower) ch = static_cast<char>(kYeLower);
  }
  return out;
}

std::vector<std::string> YoGuesses(std::string_view text) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < text.size() && at.size() < kMaxYoGuesses; ++i) {
    const auto c = static_cast<std::uint8_t>(text[i]);
    if (c == kYeUpper || c == kYeLower) at.push_back(i);
  }
  std::vector<unsigned> masks;
  for (unsigned mask = 1; mask < (1u << at.size()); ++mask) masks.push_back(mask);
  // One letter changed before two: the likelier guess is tried first.
  std::stable_sort(masks.begin(), masks.end(),
                   [](unsigned a, unsigned b) { return std::popcount(a) < std::popcount(b); });
  std::vector<std::string> out;
  for (unsigned mask : masks) {
    std::string guess(text);
    for (std::size_t k = 0; k < at.size(); ++k)
      if (mask & (1u << k))
        guess[at[k]] = static_cast<char>(
            static_cast<std::uint8_t>(guess[at[k]]) == kYeUpper ? kYoUpper : kYoLower);
    out.push_back(std::move(guess));
  }
  return out;
}

bool HasYo(std::string_view text) {
  for (char ch : text) {
    const auto c = static_cast<std::uint8_t>(ch);
    if (c == kYoUpper || c == kYoLower) return true;
  }
  return false;
}

std::string LatinKeysToCyrillic(std::string_view text) {
  return MapBytes(text, Layout().to_cyrillic);
}

std::string CyrillicToLatinKeys(std::string_view text) {
  return MapBytes(text, Layout().to_latin);
}

bool HasLatinLetter(std::string_view text) {
  for (char ch : text)
    if (IsLatinLetter(static_cast<std::uint8_t>(ch))) return true;
  return false;
}

std::string TransliterateToCyrillic(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  std::size_t i = 0;
  while (i < text.size()) {
    const char first = text[i];
    const bool upper = first >= 'A' && first <= 'Z';
    const auto prev = out.empty() ? std::uint8_t{0} : static_cast<std::uint8_t>(out.back());
    const char next = i + 1 < text.size() ? LatinLower(text[i + 1]) : '\0';
    std::string piece;
    std::size_t used = 0;
    static const std::string kgh = Bytes("кгх");
    // Consonants a soft sign commonly follows before "е" and "ё" (Vasilyev, Solovyov); after
    // others "ye" and "yo" are the letters themselves (Fyodorov).
    static const std::string soft = Bytes("бвдзлмнрстБВДЗЛМНРСТ");
    if (LatinLower(first) == 'y' && !IsLatinLetter(static_cast<std::uint8_t>(next)) && prev != 0 &&
        kgh.find(static_cast<char>(prev)) != std::string::npos) {
      piece = Bytes("ий");  // Vysotsky: -sky reads -ский
      used = 1;
    } else if (LatinLower(first) == 'y' && IsCyrillicVowel(prev) && !IsLatinVowel(next)) {
      piece = Bytes("й");  // Andrey, Tolstoy, Zaytsev
      used = 1;
    } else if (LatinLower(first) == 'y' && (next == 'e' || next == 'o') && prev != 0 &&
               soft.find(static_cast<char>(prev)) != std::string::npos) {
      piece = Bytes(next == 'e' ? "ье" : "ьё");  // Vasilyev, Solovyov
      used = 2;
    } else {
      for (const auto& [latin, cyrillic] : kTranslitGroups) {
        if (i + latin.size() > text.size()) continue;
        bool fits = true;
        for (std::size_t k = 0; k < latin.size() && fits; ++k)
          fits = LatinLower(text[i + k]) == latin[k];
        if (fits) {
          piece = Bytes(cyrillic);
          used = latin.size();
          break;
        }
      }
    }
    if (used == 0) {
      out.push_back(first);
      ++i;
      continue;
    }
    if (upper) piece[0] = static_cast<char>(CyrillicUpper(static_cast<std::uint8_t>(piece[0])));
    out += piece;
    i += used;
  }
  return out;
}

bool IsOneTypoApart(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t p = 0;
  while (p < a.size() && a[p] == b[p]) ++p;
  if (a.size() == b.size()) {
    if (p == a.size()) return false;  // equal
    // One letter wrong, or two neighbours swapped.
    if (a.substr(p + 1) == b.substr(p + 1)) return true;
    return p + 1 < a.size() && a[p] == b[p + 1] && a[p + 1] == b[p] &&
           a.substr(p + 2) == b.substr(p + 2);
  }
  // One letter missing from a (extra in b): the rest of a equals b after the extra letter.
  return a.substr(p) == b.substr(p + 1);
}

}  // namespace abonix
