/*
 * Stores an open section's image in a recovery file and reads it back. EncodeRecovery writes a
 * magic line, then one field per line, each byte field as its length line, the bytes and a line
 * break. DecodeRecovery reads the fields back in the same order through Reader and refuses the
 * whole file on any mismatch. Each section path maps to one fixed file name, so writing again
 * replaces the earlier copy, and removal needs only the path.
 */
#include "workspace/recovery.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>

#include "text/file_io.h"
#include "text/io_error.h"
#include "workspace/data_folder.h"

namespace abonix {

namespace {

constexpr std::string_view kMagic = "ABONIX RECOVERY 1\n";
constexpr std::string_view kSuffix = ".recovery";

void PutNumber(std::string& out, std::int64_t value) {
  out += std::to_string(value);
  out += '\n';
}
void PutUnsigned(std::string& out, std::uint64_t value) {
  out += std::to_string(value);
  out += '\n';
}
void PutBytes(std::string& out, std::string_view bytes) {
  PutNumber(out, static_cast<std::int64_t>(bytes.size()));
  out += bytes;
  out += '\n';
}

// Reads what the Put functions wrote, front to back; any mismatch fails the whole read.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}
  bool ok() const { return ok_; }
  std::string_view rest() const { return rest_; }

  template <class T>
  T Number() {
    T value{};
    const std::size_t end = rest_.find('\n');
    // Once a read has failed, every later one fails too, so the decoder checks ok() once at the
    // end.
    if (!ok_ || end == std::string_view::npos) return Fail<T>();
    const auto [ptr, ec] = std::from_chars(rest_.data(), rest_.data() + end, value);
    // from_chars takes no blanks and no '+', and the whole line must be the number, so "12x"
    // fails.
    if (ec != std::errc() || ptr != rest_.data() + end) return Fail<T>();
    rest_.remove_prefix(end + 1);
    return value;
  }
  std::string Bytes() {
    const auto n = Number<std::size_t>();
    // The length prefix lets the bytes hold line breaks; the byte right after them must be the
    // closing LF.
    if (!ok_ || rest_.size() < n + 1 || rest_[n] != '\n') return Fail<std::string>();
    std::string bytes(rest_.substr(0, n));
    rest_.remove_prefix(n + 1);
    return bytes;
  }

 private:
  template <class T>
  T Fail() {
    ok_ = false;
    return T{};
  }
  std::string_view rest_;
  bool ok_ = true;
};

}  // namespace

std::string RecoveryFolder(const char* xdg_state_home, const char* home) {
  // XDG_STATE_HOME counts only when it is an absolute path. Otherwise HOME is used, or /tmp when
  // HOME is unset or empty, each followed by /.local/state/abonix/.
  if (xdg_state_home != nullptr && xdg_state_home[0] == '/')
    return std::string(xdg_state_home) + "/abonix/";
  std::string base = home != nullptr ? home : "";
  if (base.empty()) base = "/tmp";
  return base + "/.local/state/abonix/";
}

std::string RecoveryFileName(const std::string& section_path) {
  // Room for 16 hex digits and the terminating NUL.
  char name[17];
  std::snprintf(
      name, sizeof name, "%016llx",
      static_cast<unsigned long long>(HashBytes(section_path.data(), section_path.size())));
  return name + std::string(kSuffix);
}

std::string EncodeRecovery(const RecoveryFile& r) {
  std::string out(kMagic);
  PutBytes(out, r.section_path);
  PutBytes(out, r.title);
  PutNumber(out, r.kind);
  PutNumber(out, r.saved_at);
  PutNumber(out, r.opened.exists ? 1 : 0);
  PutNumber(out, r.opened.size);
  PutNumber(out, r.opened.mtime_ns);
  PutUnsigned(out, r.opened.device);
  PutUnsigned(out, r.opened.inode);
  PutUnsigned(out, r.opened.hash);
  // The image's hash goes before the image so that the decoder can check the copy it read.
  PutUnsigned(out, HashBytes(r.image.data(), r.image.size()));
  PutBytes(out, r.image);
  return out;
}

std::optional<RecoveryFile> DecodeRecovery(std::string_view bytes) {
  if (!bytes.starts_with(kMagic)) return std::nullopt;
  Reader in(bytes.substr(kMagic.size()));
  RecoveryFile r;
  r.section_path = in.Bytes();
  r.title = in.Bytes();
  r.kind = static_cast<NotebookKind>(in.Number<int>());
  r.saved_at = in.Number<std::int64_t>();
  r.opened.exists = in.Number<int>() != 0;
  r.opened.size = in.Number<std::int64_t>();
  r.opened.mtime_ns = in.Number<std::int64_t>();
  r.opened.device = in.Number<std::uint64_t>();
  r.opened.inode = in.Number<std::uint64_t>();
  r.opened.hash = in.Number<std::uint64_t>();
  const auto hash = in.Number<std::uint64_t>();
  r.image = in.Bytes();
  // Leftover bytes, an empty path, an image shorter than the header, or a hash other than the
  // stored one each refuse the file.
  if (!in.ok() || !in.rest().empty() || r.section_path.empty() ||
      r.image.size() < static_cast<std::size_t>(kHeaderSize) ||
      HashBytes(r.image.data(), r.image.size()) != hash)
    return std::nullopt;
  return r;
}

void WriteRecovery(const std::string& folder, const RecoveryFile& recovery) {
  MakeFolders(folder);
  ReplaceFileContents(folder + RecoveryFileName(recovery.section_path), EncodeRecovery(recovery),
                      0600);
}

void RemoveRecovery(const std::string& folder, const std::string& section_path) {
  const std::string path = folder + RecoveryFileName(section_path);
  // A recovery file that is already gone is not an error.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw IoError(path, errno);
}

std::vector<std::string> RecoveryFileNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    // The name must be exactly 16 lowercase hex digits and then the suffix: the first non-hex
    // character has to be the '.' at position 16.
    if (name.size() == 16 + kSuffix.size() && name.ends_with(kSuffix) &&
        name.find_first_not_of("0123456789abcdef") == 16)
      names.emplace_back(name);
  }
  ::closedir(dir);
  // readdir gives no fixed order, so the names are sorted.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> RemoveStaleRecoveryWrites(const std::string& folder) {
  return RemoveStaleReplaceFiles(folder, [](std::string_view name) {
    return ReplaceTemporaryPid(name, [](std::string_view target) {
      // A target may carry kRecoveryImageSuffix after the recovery name; only its length and
      // suffix are checked here, not the hex digits.
      if (target.ends_with(kRecoveryImageSuffix))
        target.remove_suffix(std::string_view(kRecoveryImageSuffix).size());
      return target.size() == 16 + kSuffix.size() && target.ends_with(kSuffix);
    });
  });
}

}  // namespace abonix
