#pragma once
// Street names by number, from the CP866 text file Street, plus a free-text slot 0 that formats
// carrying the street as text fill for each record.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/text255.h"

namespace abonix {

class Messenger;

class TStreetTable {
 public:
  // The largest street number a directory record can carry; lines beyond it are ignored.
  static constexpr int kMaxStreets = 8191;

  TStreetTable();

  std::uint16_t Count = 0;
  std::uint16_t Current = 0;  // street of the record being decoded; 0 is the free-text slot

  // Loads the file (replacing the table); a missing file is told to the user and gives an empty
  // table. I/O errors raise IoError, keeping the names read so far.
  void LoadStreets(const std::string& path, Messenger& messenger);
  // Loads the folder's "street" file, found ignoring letter case.
  void LoadStreetsFromFolder(const std::string& folder, Messenger& messenger);
  // CP866 to Windows-1251 for names 1..Count.
  void StreetsDosToWin();
  void SetFreeStreet(const Text255& text);
  // Name of the current street, or the out-of-range text when Current > Count. The view stays
  // valid until the table changes.
  std::string_view GetStreetName() const;
  // Name n: 0 the free text, 1..Count the streets (n must be at most Count).
  std::string_view Name(int n) const;
  // Replaces streets 1..n by these Windows-1251 names (at most kMaxStreets, each cut to 255).
  void SetNames(const std::vector<std::string>& names);

 private:
  void StartName();
  void AppendToName(char c);

  Text255 free_street_;
  // Names 1..Count back to back; name n is bytes_[ends_[n - 1], ends_[n]). Kept compact: the
  // table is loaded by every start of a program that may only want one search.
  std::vector<char> bytes_;
  std::vector<std::uint32_t> ends_;
};

}  // namespace abonix
