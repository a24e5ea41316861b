// The panel's texts read as what the user probably meant.

#include "search/similar_readings.h"

#include <functional>
#include <string_view>

#include "text/cp1251.h"
#include "text/folding.h"

namespace abonix {

namespace {

constexpr PanelField kNameFields[] = {kFieldSurname, kFieldSurname2, kFieldStreet};

bool HasCyrillicLetter(std::string_view text) {
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0xC0 || c == 0xA8 || c == 0xB8) return true;
  }
  return false;
}

}  // namespace

std::vector<SimilarReading> SimilarReadings(const SearchPanel& panel) {
  std::vector<SimilarReading> out;
  auto add = [&](std::string_view kind_utf8,
                 const std::function<std::string(const std::string&)>& read) {
    SimilarReading r{Utf8ToCp1251(kind_utf8).bytes, {}, panel};
    for (PanelField f : kNameFields) {
      const std::string& typed = panel.Edit[f];
      if (typed.find('?') != std::string::npos || typed.find(':') != std::string::npos) continue;
      r.Panel.Edit[f] = read(typed);
      if (r.Shown.empty() && r.Panel.Edit[f] != typed) r.Shown = r.Panel.Edit[f];
    }
    if (r.Shown.empty()) return;
    for (const SimilarReading& before : out)
      if (before.Panel.Edit == r.Panel.Edit) return;
    out.push_back(std::move(r));
  };
  add("е вместо ё", [](const std::string& t) { return FoldYo(t); });
  // Each guess of where an "ё" was typed as "е", the same guess in every box that has it.
  for (std::size_t guess = 0;; ++guess) {
    bool any = false;
    add("ё вместо е", [&](const std::string& t) {
      const std::vector<std::string> guesses = YoGuesses(t);
      if (guess >= guesses.size()) return t;
      any = true;
      return guesses[guess];
    });
    if (!any) break;
  }
  // Latin letters typed for Cyrillic in any box: those boxes read back; otherwise the Cyrillic
  // boxes read as Latin (an organization's Latin name typed in the Cyrillic layout).
  bool any_latin = false;
  for (PanelField f : kNameFields) any_latin = any_latin || HasLatinLetter(panel.Edit[f]);
  add("другая раскладка", [any_latin](const std::string& t) {
    if (any_latin) return HasLatinLetter(t) ? LatinKeysToCyrillic(t) : t;
    return HasCyrillicLetter(t) ? CyrillicToLatinKeys(t) : t;
  });
  add("латиница", [](const std::string& t) { return TransliterateToCyrillic(t); });
  return out;
}

}  // namespace abonix
