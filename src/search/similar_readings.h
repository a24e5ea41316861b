#pragma once
// What the user probably meant when a search finds nothing: the panel's name and street texts
// read another way, in the order they are worth trying. The search that tries them stops at the
// first that finds rows.

#include <string>
#include <vector>

#include "search/conditions.h"

namespace abonix {

struct SimilarReading {
  std::string Kind;   // how the texts were read, as the offer names it (Windows-1251)
  std::string Shown;  // the first text that changed, as the offer shows it (Windows-1251)
  SearchPanel Panel;  // the panel with the texts read so
};

// The readings of the surname, second surname and street texts that change at least one of
// them: "ё" as "е"; the other keyboard layout (Latin keys as ЙЦУКЕН letters, or the reverse for
// a text without Latin letters); Latin letters transliterated. Texts with a "?" or ":" keep their
// mode's meaning and are left as typed. A reading equal to an earlier one is given once.
std::vector<SimilarReading> SimilarReadings(const SearchPanel& panel);

}  // namespace abonix
