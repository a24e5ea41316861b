// Finding what the user probably meant: each reading counted by a search of its own that shows
// nothing, until one finds rows.

#include "search/similar_search.h"

#include "search/search_engine.h"
#include "text/cp1251.h"
#include "text/io_error.h"

namespace abonix {

std::string SimilarOfferText(const SimilarOffer& offer) {
  return "Возможно, «" + Cp1251ToUtf8(offer.Reading.Shown) + "» (" +
         Cp1251ToUtf8(offer.Reading.Kind) + "): " + std::to_string(offer.Count);
}

std::optional<SimilarOffer> SearchEngine::FindSimilar(const SearchPanel& panel,
                                                      const std::string& folder_in) {
  std::string folder = folder_in;
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  CountingSink counter;
  SearchEngine counting(PhoneData, StreetTable, Buffer, counter, Msg);
  counting.MaxOutItem = MaxOutItem;
  counting.ReadWrittenPhones = ReadWrittenPhones;
  counting.Indexes = Indexes;
  for (SimilarReading& reading : SimilarReadings(panel)) {
    if (StopSearch) break;
    counting.StopSearch = false;
    try {
      counting.ScanCatalogue(reading.Panel, folder);
    } catch (const IoError&) {
      return std::nullopt;  // the search before told of the database it could not read
    }
    if (counting.FoundCount > 0 && !counting.StopSearch)
      return SimilarOffer{std::move(reading), counting.FoundCount};
  }
  return std::nullopt;
}

}  // namespace abonix
