#include "catalogue/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "text/cp1251.h"
#include "text/io_error.h"

namespace abonix {

namespace {

// Next code point of UTF-8 text at pos (advancing pos); a byte that does not start a valid
// sequence gives itself offset past the Unicode range, so that it only ever equals itself.
char32_t NextCodePoint(std::string_view s, std::size_t& pos) {
  const Utf8Char c = DecodeUtf8(s, pos);
  const char32_t cp =
      c.cp < 0 ? 0x110000 + static_cast<std::uint8_t>(s[pos]) : static_cast<char32_t>(c.cp);
  pos += c.len;
  return cp;
}

// Lower case of the Latin and Russian capitals; every other code point stays.
char32_t FoldCase(char32_t cp) {
  if (cp >= U'A' && cp <= U'Z') return cp + 32;
  if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;  // А-Я
  if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;  // Ѐ-Џ, Ё among them
  return cp;
}

}  // namespace

std::vector<std::string> ListRegularFiles(const std::string& folder) {
  std::vector<std::string> names;
  const std::string dir_path = folder.empty() ? std::string(".") : folder;
  DIR* dir = ::opendir(dir_path.c_str());
  if (dir == nullptr) {
    if (errno == ENOENT) return names;
    throw IoError(folder, errno);
  }
  const int dir_fd = ::dirfd(dir);
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      const int err = errno;
      ::closedir(dir);
      if (err != 0) throw IoError(folder, err);
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    // Follows links: a link to a file counts as that file, a broken one as nothing.
    if (::fstatat(dir_fd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode))
      names.emplace_back(name);
  }
  std::sort(names.begin(), names.end());  // std::string orders by unsigned bytes
  return names;
}

bool FileExists(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return errno != ENOENT && errno != ENOTDIR;
  return !S_ISDIR(st.st_mode);
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size())
    if (FoldCase(NextCodePoint(a, i)) != FoldCase(NextCodePoint(b, j))) return false;
  return i == a.size() && j == b.size();
}

bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix) {
  // A capital and its small letter take the same number of bytes in UTF-8.
  return name.size() >= suffix.size() &&
         SameNameIgnoringCase(name.substr(name.size() - suffix.size()), suffix);
}

std::string FileTypeName(std::string_view name, bool folder) {
  if (folder) return "Папка";
  if (EndsWithIgnoringCase(name, ".phn")) return "База данных";
  if (SameNameIgnoringCase(name, "street")) return "Улицы";
  if (SameNameIgnoringCase(name, "phone.cfg")) return "Настройки";
  return "Файл";
}

std::optional<std::string> FindFileIgnoringCase(const std::string& folder, std::string_view name) {
  for (std::string& candidate : ListRegularFiles(folder))
    if (SameNameIgnoringCase(candidate, name)) return std::move(candidate);
  return std::nullopt;
}

std::optional<std::string> FindEntryIgnoringCase(const std::string& folder, std::string_view name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate = entry->d_name;
    if (SameNameIgnoringCase(candidate, name) && (!found || candidate < *found))
      found = std::string(candidate);
  }
  ::closedir(dir);
  return found;
}

bool IsSkippedEntry(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return false;
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ELOOP;
  return !S_ISREG(st.st_mode);
}

}  // namespace abonix
