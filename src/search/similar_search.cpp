// Finding what the user probably meant: each reading counted by a search of its own that shows
// nothing, until one finds rows.

#include "search/similar_search.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "catalogue/phone_data.h"
#include "catalogue/street_table.h"
#include "search/search_engine.h"
#include "search/side_index.h"
#include "search/side_indexes.h"
#include "text/cp1251.h"
#include "text/file_io.h"
#include "text/folding.h"
#include "text/io_error.h"
#include "text/messenger.h"

namespace abonix {

namespace {

// Most corrected texts a typo is tried as: each is a search of its own.
constexpr std::size_t kMaxTypoCandidates = 8;

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Whether typed is worth a typo guess: long enough, and no mask or range of its mode.
bool TypoWorthy(std::string_view typed) {
  return typed.size() >= kTypoMinLength && typed.find_first_of("?*:") == std::string_view::npos;
}

// Adds to out, once each and up to the limit, the beginnings of name (one letter shorter than
// typed, as long, or one longer) that are one typo from typed (both upper-cased).
void AddTypoCandidates(std::string_view typed, std::string_view name,
                       std::vector<std::string>& out) {
  for (std::size_t length : {typed.size(), typed.size() - 1, typed.size() + 1}) {
    if (out.size() >= kMaxTypoCandidates || length > name.size()) continue;
    const std::string_view begin = name.substr(0, length);
    if (!IsOneTypoApart(begin, typed)) continue;
    if (std::find(out.begin(), out.end(), begin) == out.end()) out.emplace_back(begin);
  }
}

}  // namespace

std::string SimilarOfferText(const SimilarOffer& offer) {
  return "Возможно, «" + Cp1251ToUtf8(offer.Reading.Shown) + "» (" +
         Cp1251ToUtf8(offer.Reading.Kind) + "): " + std::to_string(offer.Count);
}

std::optional<SimilarOffer> SearchEngine::FindSimilar(const SearchPanel& panel,
                                                      const std::string& folder_in) {
  std::string folder = folder_in;
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  // The counting search says nothing: neither the cap nor a message of its own reaches the user.
  SilentMessenger quiet;
  CountingSink counter;
  SearchEngine counting(PhoneData, StreetTable, Buffer, counter, quiet);
  counting.MaxOutItem = MaxOutItem;
  counting.ReadWrittenPhones = ReadWrittenPhones;
  counting.Indexes = Indexes;
  // How many rows a reading finds, up to the cap; -1 when the search is to end. The counting
  // search stops by itself at the cap; a stop asked for reaches this one.
  auto count = [&](const SimilarReading& reading) {
    if (StopSearch) return -1;
    counting.StopSearch = false;
    try {
      counting.ScanCatalogue(reading.Panel, folder);
    } catch (const IoError&) {
      return -1;  // the search before told of the database it could not read
    }
    return StopSearch ? -1 : counting.FoundCount;
  };
  for (SimilarReading& reading : SimilarReadings(panel)) {
    const int found = count(reading);
    if (found < 0) return std::nullopt;
    if (found > 0) return SimilarOffer{std::move(reading), found};
  }
  // One typo: the reading among the corrected texts that finds the most rows.
  std::optional<SimilarOffer> best;
  for (SimilarReading& reading : TypoReadings(panel, folder)) {
    const int found = count(reading);
    if (found < 0) return std::nullopt;
    if (found > (best ? best->Count : 0)) best = SimilarOffer{std::move(reading), found};
  }
  return best;
}

std::vector<SimilarReading> SearchEngine::TypoReadings(const SearchPanel& panel,
                                                       const std::string& folder) {
  std::vector<SimilarReading> out;
  const std::string kind = Utf8ToCp1251("опечатка").bytes;
  auto add = [&](PanelField field,
                 const std::function<void(const std::string&, std::vector<std::string>&)>& names) {
    const std::string typed = UpperCase1251(Trimmed(panel.Edit[field]));
    if (!TypoWorthy(typed)) return;
    std::vector<std::string> candidates;
    names(typed, candidates);
    for (const std::string& text : candidates) {
      SimilarReading r{kind, text, panel};
      r.Panel.Edit[field] = text;
      out.push_back(std::move(r));
    }
  };
  // Surnames: the keys of the home telephone databases' indexes, a bounded list of the names
  // the records begin with; a database without an index ready offers none.
  add(kFieldSurname, [&](const std::string& typed, std::vector<std::string>& candidates) {
    if (Indexes == nullptr) return;
    for (const TDatabase& db : PhoneData.Databases) {
      if ((db.Format != 2 && db.Format != 6) || !PhoneData.FormatEnabled[db.Format]) continue;
      std::shared_ptr<const SideIndex> index;
      try {
        const File file = File::OpenRead(folder + db.FileName);
        index = Indexes->Find(folder + db.FileName, IdentityOf(file));
      } catch (const IoError&) {
        continue;
      }
      if (!index) continue;
      for (std::uint32_t k = 0; k < index->key_count(); ++k)
        AddTypoCandidates(typed, index->Surname(k), candidates);
    }
  });
  // Streets: the street table's names.
  add(kFieldStreet, [&](const std::string& typed, std::vector<std::string>& candidates) {
    for (int n = 1; n <= StreetTable.Count; ++n)
      AddTypoCandidates(typed, UpperCase1251(StreetTable.Name(n)), candidates);
  });
  return out;
}

}  // namespace abonix
