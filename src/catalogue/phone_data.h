#pragma once
// The catalogue: every "*.Phn" database of the program folder with what its header says, sorted
// by format code, plus per-format switches and names and the figures of the last search.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/database_header.h"
#include "text/text255.h"

namespace abonix {

class Messenger;

struct TDatabase {
  std::string FileName;  // as the folder lists it, without the folder (the system's bytes)
  std::uint8_t Format = 0;
  Text255 Title;     // trimmed when the header was complete
  Text255 CityCode;  // as stored
  // Figures of the last search.
  std::int64_t FileSize = 0;
  std::int64_t RecordCount = 0;
  std::int64_t ScanTime = 0;  // milliseconds
};

class TPhoneData {
 public:
  std::uint8_t MaxFormat = kMaxFormat;
  std::array<bool, 256> FormatEnabled{};  // by format code: searched or not
  std::array<Text255, 256> FormatNames;   // Windows-1251; empty above 6
  std::vector<TDatabase> Databases;       // catalogue order, from index 0
  THeader HeaderBuffer{};                 // work area for headers
  // Files of the last ScanFolder left out because their header could not be read.
  int UnreadCount = 0;

  int Count() const { return static_cast<int>(Databases.size()); }

  // Format names, and formats 1 to 6 enabled.
  void InitFormats();
  // ScanFolder, then SortByFormat over all entries.
  void LoadCatalogue(const std::string& folder, Messenger& log);
  // Rebuilds the entries from the folder's "*.Phn" files (letter case ignored) in byte order of
  // their names, unsorted. A header that cannot be read for an I/O error leaves its file out and
  // logs its name and the system's text. Figures of the last search stay by position.
  void ScanFolder(const std::string& folder, Messenger& log);
  // The quicksort by format code over entries first..last (inclusive, from 0).
  void SortByFormat(int first, int last);
  void SwapEntries(int a, int b);

  // Whether entry k takes part in a search with this city code box text.
  bool IsSearched(int k, const Text255& city_code_box) const;
};

}  // namespace abonix
