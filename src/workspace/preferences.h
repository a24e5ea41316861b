#pragma once
// The program's own settings: the choices it offers beyond those Phone.cfg records, which keeps its
// commands and layout. A UTF-8 text file of "key=value" lines; a line it does not know is kept as
// it was, a value it cannot read leaves the default. Every such choice and its default is written
// here once.

#include <string>

namespace abonix {

struct Preferences {
  // Search 150 ms after the last change of a search box ("Поиск при вводе").
  bool SearchAsYouType = false;
  // When nothing is found, show what was probably meant at once ("Сразу показывать похожие").
  bool ShowSimilarAtOnce = false;
  // A CSV export writes a "'" before a cell a spreadsheet would run as a formula ("Защита от
  // формул" of the export dialog).
  bool ExportGuardFormulas = true;

  bool operator==(const Preferences&) const = default;
};

// The file's name, beside the data or in the user's configuration folder.
inline constexpr const char* kPreferencesFileName = "abonix.conf";

// The preferences in path: the defaults for a missing file. IoError when it cannot be read.
Preferences ReadPreferences(const std::string& path);
// The preferences as the file's text, keeping the lines of old_text it does not know, in order.
std::string PreferencesText(const Preferences& preferences, const std::string& old_text);
// Writes preferences to path (creating its folder), never leaving it half-written. IoError on
// failure; the old file is untouched then.
void WritePreferences(const std::string& path, const Preferences& preferences);

}  // namespace abonix
