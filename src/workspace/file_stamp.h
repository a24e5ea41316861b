#pragma once
// What a section's file was when the program last read or wrote it, and whether another program
// has changed it since: its size, modification time, file identity and a hash of its bytes. A
// file whose size, time and identity are all as remembered is taken as unchanged without reading
// it; otherwise its bytes decide, so that a file only touched, or written anew with the same
// bytes, is not reported.

#include <cstddef>
#include <cstdint>
#include <string>

namespace abonix {

struct FileStamp {
  bool exists = false;
  std::int64_t size = 0;
  std::int64_t mtime_ns = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t hash = 0;

  // The same size, time and identity: the bytes need no reading.
  bool SameStat(const FileStamp& other) const {
    return exists == other.exists && size == other.size && mtime_ns == other.mtime_ns &&
           device == other.device && inode == other.inode;
  }
};

// A 64-bit hash of bytes, continued from seed (FNV-1a over 8-byte words).
std::uint64_t HashBytes(const void* bytes, std::size_t n, std::uint64_t seed = 0);

// The file at path (a link is followed) now; a missing file gives exists false. Raises IoError
// when it exists but cannot be read.
FileStamp StampOfFile(const std::string& path);
// Its size, time and identity only; the hash is left 0.
FileStamp StatOfFile(const std::string& path);

enum class DiskState { kAsRemembered, kChanged, kGone };

// The open section's file as the program knows it. Remember() after every read and every write of
// the program's own; State() before a save; ReloadToOffer() when the window is active again.
class SectionFileWatch {
 public:
  // Watches path from now on, as it is on disk now. Raises IoError.
  void Remember(const std::string& path);
  // Watches path as it was when stamp was taken (a section restored after a crash).
  void RememberAs(const std::string& path, const FileStamp& stamp);
  void Forget();
  bool Watching() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }
  const FileStamp& Remembered() const { return remembered_; }

  // The file against what the program last read or wrote. Raises IoError.
  DiskState State();
  // Whether to offer a reload: changed (not gone) since it was last read or written, and not to
  // the state the user already declined to reload. Raises IoError.
  bool ReloadToOffer();
  // The user keeps the program's rows over the file as it is now: not offered again until it
  // changes once more. A save still asks.
  void ReloadDeclined();

 private:
  // Whether the file on disk holds the bytes of stamp; a file only touched updates stamp's time.
  bool SameAsOnDisk(FileStamp& stamp);

  std::string path_;
  FileStamp remembered_;
  FileStamp declined_;
};

}  // namespace abonix
