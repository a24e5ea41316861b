/*
 * Reads and writes the preferences file through one table, kBoolPreferences, that pairs each key
 * with a Preferences member. Reading walks the lines and sets a member from a known key's 0 or 1.
 * Writing puts every known key first, in table order, then appends the old file's other non-blank
 * lines, so lines the program does not know survive a rewrite.
 */
#include "workspace/preferences.h"

#include <cerrno>
#include <string_view>
#include <vector>

#include "text/file_io.h"
#include "text/io_error.h"
#include "workspace/data_folder.h"
#include "workspace/program_folder.h"

namespace abonix {
namespace {

struct BoolPreference {
  std::string_view key;
  bool Preferences::*member;
};
constexpr BoolPreference kBoolPreferences[] = {
    {"SearchAsYouType", &Preferences::SearchAsYouType},
    {"ShowSimilarAtOnce", &Preferences::ShowSimilarAtOnce},
    {"ExportGuardFormulas", &Preferences::ExportGuardFormulas},
};

const BoolPreference* Known(std::string_view key) {
  for (const BoolPreference& p : kBoolPreferences)
    if (p.key == key) return &p;
  return nullptr;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // CR is stripped at the end too, so a file with CR LF line breaks still reads.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Calls line for each line of text, without its line break.
template <typename F>
void ForEachLine(std::string_view text, F line) {
  // A final line break gives no empty last line, and an empty text gives no line at all.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    line(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// The key of a "key=value" line, empty for any other line.
std::string_view KeyOf(std::string_view line) {
  const std::size_t eq = line.find('=');
  return eq == std::string_view::npos ? std::string_view() : Trimmed(line.substr(0, eq));
}

std::string ReadText(const std::string& path) {
  File file = File::OpenRead(path);
  std::string bytes;
  char block[4096];
  while (const std::size_t n = file.Read(block, sizeof block)) bytes.append(block, n);
  file.Close();
  return bytes;
}

// The file's text, empty when there is none.
std::string ExistingText(const std::string& path) {
  try {
    return ReadText(path);
  } catch (const IoError& e) {
    // Only a missing file means empty text; any other read failure still raises.
    if (e.errnum() == ENOENT) return std::string();
    throw;
  }
}

}  // namespace

Preferences ReadPreferences(const std::string& path) {
  Preferences preferences;
  ForEachLine(ExistingText(path), [&](std::string_view line) {
    const BoolPreference* p = Known(KeyOf(line));
    if (!p) return;
    // The '=' is present here, because KeyOf gives a known key only for a line that holds one.
    const std::string_view value = Trimmed(line.substr(line.find('=') + 1));
    // Any other value leaves the member as it was, and of two lines with the same key, the later
    // one wins.
    if (value == "1") preferences.*(p->member) = true;
    if (value == "0") preferences.*(p->member) = false;
  });
  return preferences;
}

std::string PreferencesText(const Preferences& preferences, const std::string& old_text) {
  std::string text;
  for (const BoolPreference& p : kBoolPreferences)
    text.append(p.key).append(preferences.*(p.member) ? "=1\n" : "=0\n");
  ForEachLine(old_text, [&](std::string_view line) {
    // Old lines with a known key are dropped because each key was already written above, while an
    // old "X=5" line stays after them.
    if (Known(KeyOf(line)) || Trimmed(line).empty()) return;
    text.append(line).push_back('\n');
  });
  return text;
}

void WritePreferences(const std::string& path, const Preferences& preferences) {
  const std::string folder = FolderOfPath(path);
  if (!folder.empty()) MakeFolders(folder);
  ReplaceFileContents(path, PreferencesText(preferences, ExistingText(path)), 0600);
}

}  // namespace abonix
