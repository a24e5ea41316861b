/*
 * Takes stamps of a file and decides whether it still holds the bytes the program last saw.
 * StatOfFile gives the cheap stat fields, and StampOfFile adds a hash over the whole file.
 * SectionFileWatch keeps remembered_ for the last read or write and declined_ for the state the
 * user refused to reload. SameAsOnDisk compares either one with the disk and reads the bytes only
 * when the stat fields differ but the size matches.
 */
#include "workspace/file_stamp.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "text/file_io.h"
#include "text/io_error.h"

namespace abonix {

namespace {
constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
constexpr std::size_t kReadBlock = 256 * 1024;
}  // namespace

std::uint64_t HashBytes(const void* bytes, std::size_t n, std::uint64_t seed) {
  std::uint64_t h = seed == 0 ? kFnvBasis : seed;
  const auto* p = static_cast<const unsigned char*>(bytes);
  std::size_t k = 0;
  // Whole 8-byte words are mixed first, each with an extra shift fold, and the 0 to 7 leftover
  // bytes then go in one at a time.
  for (; k + 8 <= n; k += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + k, 8);
    h = (h ^ word) * kFnvPrime;
    h ^= h >> 29;
  }
  for (; k < n; ++k) h = (h ^ p[k]) * kFnvPrime;
  return h;
}

FileStamp StatOfFile(const std::string& path) {
  FileStamp stamp;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // A missing file, or a path through something that is not a folder, is not an error: the stamp
    // comes back with exists false and every field 0.
    if (errno == ENOENT || errno == ENOTDIR) return stamp;
    throw IoError(path, errno);
  }
  stamp.exists = true;
  stamp.size = st.st_size;
  // Seconds and nanoseconds become one count, so 3 s and 5 ns give 3000000005.
  stamp.mtime_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  return stamp;
}

FileStamp StampOfFile(const std::string& path) {
  FileStamp stamp = StatOfFile(path);
  if (!stamp.exists) return stamp;
  File file = File::OpenRead(path);
  std::vector<unsigned char> block(kReadBlock);
  std::uint64_t h = 0;
  std::int64_t total = 0;
  for (;;) {
    const std::size_t n = file.Read(block.data(), block.size());
    if (n == 0) break;
    h = HashBytes(block.data(), n, h);
    total += static_cast<std::int64_t>(n);
  }
  stamp.hash = h;
  stamp.size = total;
  return stamp;
}

void SectionFileWatch::Remember(const std::string& path) {
  RememberAs(path, StampOfFile(path));
}

void SectionFileWatch::RememberAs(const std::string& path, const FileStamp& stamp) {
  path_ = path;
  remembered_ = stamp;
  declined_ = stamp;
}

void SectionFileWatch::Forget() {
  path_.clear();
  remembered_ = declined_ = FileStamp{};
}

bool SectionFileWatch::SameAsOnDisk(FileStamp& stamp) {
  const FileStamp now = StatOfFile(path_);
  if (now.SameStat(stamp)) return true;
  // A different size or existence already means different bytes, so only a file present at the
  // same size is worth reading.
  if (now.exists != stamp.exists || now.size != stamp.size || !now.exists) return false;
  const FileStamp read = StampOfFile(path_);
  if (read.hash != stamp.hash || read.size != stamp.size) return false;
  // Touched or written anew with the same bytes: the next look needs no reading.
  const std::uint64_t hash = stamp.hash;
  stamp = read;
  stamp.hash = hash;
  return true;
}

DiskState SectionFileWatch::State() {
  if (!Watching() || SameAsOnDisk(remembered_)) return DiskState::kAsRemembered;
  return StatOfFile(path_).exists ? DiskState::kChanged : DiskState::kGone;
}

bool SectionFileWatch::ReloadToOffer() {
  if (State() != DiskState::kChanged) return false;
  // After Remember, declined_ equals remembered_, so the first change is offered. After
  // ReloadDeclined at state B, nothing is offered until the file differs from B.
  return !SameAsOnDisk(declined_);
}

void SectionFileWatch::ReloadDeclined() {
  if (Watching()) declined_ = StampOfFile(path_);
}

}  // namespace abonix
