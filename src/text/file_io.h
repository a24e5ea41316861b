#pragma once
// Byte files over POSIX descriptors. Every failure raises IoError with the system's text; a
// short write raises ShortWriteError, so no caller can take it for success.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace abonix {

// What IoError says of a path that is not a regular file where one is read.
inline constexpr const char* kNotRegularFileText = "это не обычный файл";

class File {
 public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File();  // closes quietly; call Close() to see close errors

  // Opens a regular file for reading. Anything else (a FIFO, a device, a socket) is refused with
  // IoError without waiting for a writer or reading an endless stream.
  static File OpenRead(const std::string& path);
  // Opens for reading and writing; the file must exist.
  static File OpenReadWrite(const std::string& path);
  // Opens for reading and writing, creating the file (permission bits mode) when it is missing.
  static File OpenOrCreate(const std::string& path, unsigned mode = 0644);
  // Creates the file, or empties an existing one.
  static File CreateTruncate(const std::string& path, unsigned mode = 0644);
  // Creates a file that must not exist yet.
  static File CreateNew(const std::string& path, unsigned mode = 0644);

  bool is_open() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  int fd() const { return fd_; }

  // Reads up to n bytes; fewer only at the end of the file.
  std::size_t Read(void* buffer, std::size_t n);
  // Writes all n bytes or raises (ShortWriteError when the system took fewer).
  void Write(const void* buffer, std::size_t n);
  void Seek(std::int64_t offset);
  std::int64_t SeekEnd();
  std::int64_t Size() const;
  void Truncate(std::int64_t size);
  void Sync();
  void Close();

 private:
  File(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

// Size in bytes of the regular file at path (a link is followed); 0 when there is none.
std::int64_t FileSizeOf(const std::string& path);

// Gives path the bytes without ever leaving it half-written: they go to a new file in the same
// folder, which is flushed and then renamed over path. A symbolic link is followed (the file it
// points to is replaced, the link stays), an existing file keeps its permission bits (and its
// owner, where the user may give it) and must be writable, a new one is created with mode. On
// failure IoError names path, the temporary file is removed and the old file is untouched.
void ReplaceFileContents(const std::string& path, std::string_view bytes, unsigned mode = 0644);
// The same, with the bytes written by write into the new file (in as many writes as it likes):
// for files too large to build in memory first. Whatever write raises fails the replace.
void ReplaceFileWith(const std::string& path, const std::function<void(File& file)>& write,
                     unsigned mode = 0644);

// The process id in name (without a folder) when it is one of the temporary files a replace
// makes beside a database (".Phn", any letter case) or Phone.cfg: "." + the file's name + "." +
// the process id + "." + one to six hex digits + "." + the attempt, 0 to 99. Else 0.
int ReplaceTemporaryPid(std::string_view name);
// The same for the temporary files of the targets ours accepts (given the target's name).
int ReplaceTemporaryPid(std::string_view name,
                        const std::function<bool(std::string_view target)>& ours);

// Removes from folder the temporary files of replaces whose process is gone, as a killed save
// leaves them: regular files of that exact name only, never one of a running process. Gives the
// names removed; a file that cannot be removed is left.
std::vector<std::string> RemoveStaleReplaceFiles(const std::string& folder);
// The same for the names pid_of gives a process id (0 for a name that is not such a file).
std::vector<std::string> RemoveStaleReplaceFiles(
    const std::string& folder, const std::function<int(std::string_view name)>& pid_of);

// Failures a test can provoke where the system would not give them (tests run as root, which
// ignores permission bits): the injector is asked before each of these operations with the path
// it acts on, and a non-zero answer fails the operation with that errno. kOpen covers opening,
// creating, and testing that an existing file may be written; kRead each read of an open file.
enum class FileOp { kOpen, kWrite, kSync, kRename, kRead };
using FileFaultInjector = std::function<int(FileOp op, const std::string& path)>;
// Installs the injector (an empty one removes it); the program never sets one.
void SetFileFaultInjector(FileFaultInjector injector);

}  // namespace abonix
