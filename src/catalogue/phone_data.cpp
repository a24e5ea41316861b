/*
 * Builds the catalogue. ScanFolder reads each matching file's header through the shared
 * HeaderBuffer into Databases in name order, then SortByFormat reorders the entries in place by
 * format code. InitFormats fills the per-format switches and names, and IsSearched joins a
 * format's switch to the city code filter.
 */
#include "catalogue/phone_data.h"

#include <utility>

#include "catalogue/folder.h"
#include "text/cp1251.h"
#include "text/io_error.h"
#include "text/messenger.h"

namespace abonix {

void TPhoneData::InitFormats() {
  MaxFormat = kMaxFormat;
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    FormatEnabled[c] = code >= 1 && code <= MaxFormat;
    FormatNames[c].Assign(Utf8ToCp1251(FormatNameUtf8(c)).bytes);
  }
}

void TPhoneData::LoadCatalogue(const std::string& folder, Messenger& log) {
  ScanFolder(folder, log);
  SortByFormat(0, Count() - 1);
}

void TPhoneData::ScanFolder(const std::string& folder, Messenger& log) {
  // Entries are rewritten in place: the figures of the last search stay with the positions.
  int count = 0;
  UnreadCount = 0;
  for (const std::string& name : ListRegularFiles(folder)) {
    if (!EndsWithIgnoringCase(name, ".phn")) continue;
    try {
      ReadHeader(HeaderBuffer, folder + name);
    } catch (const IoError& e) {
      // A header that cannot be read leaves its file out of the catalogue; the scan goes on.
      log.Log("Файл " + name + " не прочитан: " + e.text());
      ++UnreadCount;
      continue;
    }
    // An existing entry at this position is reused, so its search figures stay; only a position
    // past the end gets a fresh entry.
    if (count == Count()) Databases.emplace_back();
    TDatabase& db = Databases[static_cast<std::size_t>(count++)];
    db.FileName = name;
    db.Title = HeaderTitle(HeaderBuffer);
    db.Format = HeaderFormat(HeaderBuffer);
    db.CityCode = HeaderCityCode(HeaderBuffer);
    // Only the exact, case-sensitive name My.Phn is forced to the notebook format, whatever its
    // header says.
    if (name == "My.Phn") db.Format = kFormatNotebook;
  }
  // Drops entries left over from a longer earlier scan.
  Databases.resize(static_cast<std::size_t>(count));
}

void TPhoneData::SortByFormat(int first, int last) {
  if (first >= last) return;  // nothing moves; an empty catalogue has no pivot to read
  // The middle entry's format is the pivot. For formats 3,1,2 the pivot is 1: i stops at 0 and j
  // at 1, they swap to give 1,3,2, then i is 1 and j is 0, and only entries 1..2 are sorted again.
  const std::uint8_t pivot = Databases[static_cast<std::size_t>((first + last) / 2)].Format;
  int i = first, j = last;
  do {
    while (Databases[static_cast<std::size_t>(i)].Format < pivot) ++i;
    while (Databases[static_cast<std::size_t>(j)].Format > pivot) --j;
    if (i <= j) {
      if (i != j) SwapEntries(i, j);
      ++i;
      --j;
    }
  } while (i <= j);
  if (first < j) SortByFormat(first, j);
  if (i < last) SortByFormat(i, last);
}

void TPhoneData::SwapEntries(int a, int b) {
  std::swap(Databases[static_cast<std::size_t>(a)], Databases[static_cast<std::size_t>(b)]);
}

bool TPhoneData::IsSearched(int k, const Text255& city_code_box) const {
  const TDatabase& db = Databases[static_cast<std::size_t>(k)];
  // An empty city code on either side matches any database; otherwise both codes must be equal.
  return FormatEnabled[db.Format] &&
         (db.CityCode.empty() || city_code_box.empty() || db.CityCode == city_code_box);
}

}  // namespace abonix
