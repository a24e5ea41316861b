/*
 * Wraps POSIX descriptors in a move-only File that raises IoError or ShortWriteError on every
 * failure and retries calls cut short by EINTR. ReplaceFileWith builds on it: it writes new
 * contents to a dot-named temporary file beside the link-resolved target, syncs that file and
 * renames it over the target. ReplaceTemporaryPid and RemoveStaleReplaceFiles parse those
 * temporary names back into a process id and delete the files whose process has ended. A
 * process-wide fault injector is consulted on open, read, write, sync and rename, so tests can
 * force errno values.
 */
#include "text/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "text/io_error.h"

namespace abonix {

namespace {

// A function-local static, created on first use and shared by every File; SetFileFaultInjector
// replaces it.
FileFaultInjector& Injector() {
  static FileFaultInjector injector;
  return injector;
}

// 0 means no fault, which is also the answer when no injector is installed.
int InjectedFault(FileOp op, const std::string& path) {
  const FileFaultInjector& injector = Injector();
  return injector ? injector(op, path) : 0;
}

int OpenOrThrow(const std::string& path, int flags, unsigned mode) {
  if (const int fault = InjectedFault(FileOp::kOpen, path)) throw IoError(path, fault);
  int fd;
  do {
    // O_CLOEXEC keeps the descriptor out of any program this process starts.
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw IoError(path, errno);
  struct stat st;
  // A directory can be opened read-only without error, so it is refused here with EISDIR.
  // OpenRead's regular-file check never sees one.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw IoError(path, EISDIR);
  }
  return fd;
}
}  // namespace

// The moved-from File holds -1, so its destructor closes nothing.
File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    // The descriptor held before is closed without any error report, as in the destructor.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

File File::OpenRead(const std::string& path) {
  // Non-blocking, so that a FIFO with no writer does not hold the program in open().
  const int fd = OpenOrThrow(path, O_RDONLY | O_NONBLOCK, 0);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    throw IoError(path, err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    throw IoError(path, kNotRegularFileText);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return File(fd, path);
}

File File::OpenReadWrite(const std::string& path) {
  return File(OpenOrThrow(path, O_RDWR, 0), path);
}

File File::OpenOrCreate(const std::string& path, unsigned mode) {
  return File(OpenOrThrow(path, O_RDWR | O_CREAT, mode), path);
}

File File::CreateTruncate(const std::string& path, unsigned mode) {
  return File(OpenOrThrow(path, O_RDWR | O_CREAT | O_TRUNC, mode), path);
}

File File::CreateNew(const std::string& path, unsigned mode) {
  return File(OpenOrThrow(path, O_RDWR | O_CREAT | O_EXCL, mode), path);
}

std::size_t File::Read(void* buffer, std::size_t n) {
  auto* p = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  // Loops because read may return fewer bytes than asked. A return of 0 is the end of the file,
  // and that is the only case where done ends short.
  while (done < n) {
    if (const int fault = InjectedFault(FileOp::kRead, path_)) throw IoError(path_, fault);
    ssize_t r = ::read(fd_, p + done, n - done);
    if (r < 0) {
      if (errno == EINTR) continue;
      throw IoError(path_, errno);
    }
    if (r == 0) break;
    done += static_cast<std::size_t>(r);
  }
  return done;
}

void File::Write(const void* buffer, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    ssize_t w = ::write(fd_, p + done, n - done);
    // The injected fault is checked after the real write and replaces its result. It then takes
    // the EINTR, disk-full or general branch just as a system error would.
    if (const int fault = InjectedFault(FileOp::kWrite, path_)) {
      w = -1;
      errno = fault;
    }
    if (w < 0) {
      if (errno == EINTR) continue;
      // A full disk, a file-size limit or a quota is reported as ShortWriteError, the same as a
      // write that takes no bytes.
      if (errno == ENOSPC || errno == EFBIG || errno == EDQUOT) throw ShortWriteError(path_);
      throw IoError(path_, errno);
    }
    if (w == 0) throw ShortWriteError(path_);
    done += static_cast<std::size_t>(w);
  }
}

void File::Seek(std::int64_t offset) {
  if (::lseek(fd_, offset, SEEK_SET) < 0) throw IoError(path_, errno);
}

std::int64_t File::SeekEnd() {
  off_t end = ::lseek(fd_, 0, SEEK_END);
  if (end < 0) throw IoError(path_, errno);
  return end;
}

std::int64_t File::Size() const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) throw IoError(path_, errno);
  return st.st_size;
}

void File::Truncate(std::int64_t size) {
  if (::ftruncate(fd_, size) != 0) throw IoError(path_, errno);
}

void File::Sync() {
  if (const int fault = InjectedFault(FileOp::kSync, path_)) throw IoError(path_, fault);
  if (::fsync(fd_) != 0) throw IoError(path_, errno);
}

void File::Close() {
  if (fd_ < 0) return;
  // fd_ is cleared before close, so a second Close or the destructor never closes this descriptor
  // again, even when this call raises. EINTR counts as closed.
  int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) throw IoError(path_, errno);
}

std::int64_t FileSizeOf(const std::string& path) {
  struct stat st;
  // A missing path, a failed stat and anything other than a regular file all give 0, which cannot
  // be told apart from an empty file.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return st.st_size;
}

namespace {

std::string FolderOf(const std::string& path) {
  // Keeps the trailing slash, so the result can be prefixed straight onto a name. A path without a
  // slash gives an empty string, meaning the current folder.
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Where writing to path really lands: symbolic links followed, even one that points nowhere yet
// (a direct write would create its target).
std::string FollowLinks(std::string path) {
  // Gives up with ELOOP after 40 links. A dangling link ends the loop at its target, because lstat
  // fails there.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
    if (n < 0) throw IoError(path, errno);
    std::string target(buf.data(), static_cast<std::size_t>(n));
    // A relative target is resolved against the link's own folder, not the current folder.
    path = target.starts_with('/') ? target : FolderOf(path) + target;
  }
  throw IoError(path, ELOOP);
}

// A name beside target that nothing else uses; dot-prefixed so no folder listing of the program
// takes it for one of its files.
std::string TemporaryNameBeside(const std::string& target, int attempt) {
  const std::size_t slash = target.rfind('/');
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // For example, target /data/City.phn with process 1234, low tick bits 0xabc and attempt 0 gives
  // /data/.City.phn.1234.abc.0. This is the form ReplaceTemporaryPid parses, and %llx writes the
  // lowercase hex that its digit check expects.
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%d.%llx.%d", static_cast<int>(::getpid()),
                static_cast<unsigned long long>(ticks) & 0xFFFFFFu, attempt);
  return FolderOf(target) + "." + name + suffix;
}

}  // namespace

void ReplaceFileContents(const std::string& path, std::string_view bytes, unsigned mode) {
  ReplaceFileWith(
      path, [bytes](File& file) { file.Write(bytes.data(), bytes.size()); }, mode);
}

void ReplaceFileWith(const std::string& path, const std::function<void(File& file)>& write,
                     unsigned mode) {
  // Every later step works on the resolved target, while errors name the path the caller gave.
  const std::string target = FollowLinks(path);
  struct stat st;
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && S_ISREG(st.st_mode)) {
    // An existing file the user may not write is refused, as writing into it would be.
    int fault = InjectedFault(FileOp::kOpen, target);
    // Checked up front because the rename alone would replace a file the user cannot write.
    if (fault == 0 && ::access(target.c_str(), W_OK) != 0) fault = errno;
    if (fault != 0) throw IoError(path, fault);
  }
  std::string temp;
  File file;
  // CreateNew refuses an existing name. On EEXIST the next attempt number is tried, up to 100
  // names; any other error ends the loop at once.
  for (int attempt = 0; !file.is_open(); ++attempt) {
    temp = TemporaryNameBeside(target, attempt);
    try {
      // A copy of an existing file starts at 0600 until fchmod below gives it the old file's bits.
      file = File::CreateNew(temp, exists ? 0600 : mode);
    } catch (const IoError& e) {
      if (e.errnum() != EEXIST || attempt == 99) throw IoError(path, e.errnum());
    }
  }
  try {
    if (exists && S_ISREG(st.st_mode)) {
      // Owner first: changing it may clear set-id bits, which the mode then restores. Only a
      // privileged user can give the file away; anyone else keeps owning what they write.
      if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
        // The result is ignored, so a refused fchown leaves the caller owning the new file.
        [[maybe_unused]] const int refused = ::fchown(file.fd(), st.st_uid, st.st_gid);
      }
      if (::fchmod(file.fd(), st.st_mode & 07777) != 0) throw IoError(temp, errno);
    }
    write(file);
    // Syncing before the rename means the target name never points at contents that are not yet on
    // disk.
    file.Sync();
    file.Close();
    int fault = InjectedFault(FileOp::kRename, target);
    if (fault == 0 && ::rename(temp.c_str(), target.c_str()) != 0) fault = errno;
    if (fault != 0) throw IoError(target, fault);
  } catch (const ShortWriteError&) {
    // Resetting file closes the temporary file before it is unlinked. Each branch rethrows naming
    // the caller's path, not the temporary name.
    file = File();
    ::unlink(temp.c_str());
    throw ShortWriteError(path);
  } catch (const IoError& e) {
    file = File();
    ::unlink(temp.c_str());
    // An IoError without an errno keeps its text instead.
    throw e.errnum() != 0 ? IoError(path, e.errnum()) : IoError(path, e.text());
  } catch (...) {
    file = File();
    ::unlink(temp.c_str());
    throw;
  }
  // The rename itself reaches the disk with the folder; a failure here loses nothing.
  const std::string folder = FolderOf(target);
  // An empty folder string means the target has no slash and lies in the current folder.
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

namespace {

// Reads the decimal digits at the start of text (at most max_digits, no leading zero unless
// alone) into value and drops them from text; gives whether there were any.
bool TakeDecimal(std::string_view& text, std::size_t max_digits, long& value) {
  std::size_t n = 0;
  value = 0;
  while (n < text.size() && n < max_digits && text[n] >= '0' && text[n] <= '9')
    value = value * 10 + (text[n++] - '0');
  // More than one digit with a leading zero fails, so "07" is rejected. On failure text is left
  // whole, though value still holds what was read.
  if (n == 0 || (n > 1 && text[0] == '0')) return false;
  text.remove_prefix(n);
  return true;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (std::size_t k = 0; k < end.size(); ++k) {
    char c = text[text.size() - end.size() + k];
    // Only ASCII letters are folded, so end must be given in lowercase.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != end[k]) return false;
  }
  return true;
}

}  // namespace

int ReplaceTemporaryPid(std::string_view name) {
  return ReplaceTemporaryPid(name, [](std::string_view target) {
    // The size checks require at least one character before ".phn" and exactly "Phone.cfg" in any
    // case, so a longer name that merely ends in it does not match.
    return (target.size() > 4 && EndsWithIgnoringCase(target, ".phn")) ||
           (target.size() == 9 && EndsWithIgnoringCase(target, "phone.cfg"));
  });
}

int ReplaceTemporaryPid(std::string_view name,
                        const std::function<bool(std::string_view target)>& ours) {
  if (name.size() < 2 || name[0] != '.') return 0;
  // From the end: ".<attempt>", ".<hex>", ".<pid>".
  std::size_t dot = name.rfind('.');
  // A dot at position 0 would leave no target name before the suffixes.
  if (dot == std::string_view::npos || dot == 0) return 0;
  // Example: ".Phone.cfg.1234.abc.0" gives attempt "0", hex "abc" and process id 1234. That leaves
  // ".Phone.cfg", and ours receives "Phone.cfg". The two-digit limit keeps the attempt within 0 to
  // 99.
  std::string_view attempt = name.substr(dot + 1);
  long value = 0;
  if (!TakeDecimal(attempt, 2, value) || !attempt.empty()) return 0;
  name = name.substr(0, dot);
  dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return 0;
  const std::string_view hex = name.substr(dot + 1);
  if (hex.empty() || hex.size() > 6 ||
      hex.find_first_not_of("0123456789abcdef") != std::string_view::npos)
    return 0;
  name = name.substr(0, dot);
  dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return 0;
  std::string_view pid_text = name.substr(dot + 1);
  long pid = 0;
  // At most ten digits, and capped at the largest positive int so the cast below keeps the value.
  if (!TakeDecimal(pid_text, 10, pid) || !pid_text.empty() || pid <= 0 || pid > 0x7FFFFFFF)
    return 0;
  return ours(name.substr(1, dot - 1)) ? static_cast<int>(pid) : 0;
}

std::vector<std::string> RemoveStaleReplaceFiles(const std::string& folder) {
  return RemoveStaleReplaceFiles(folder,
                                 [](std::string_view name) { return ReplaceTemporaryPid(name); });
}

std::vector<std::string> RemoveStaleReplaceFiles(
    const std::string& folder, const std::function<int(std::string_view name)>& pid_of) {
  std::vector<std::string> removed;
  // Names are joined to folder as given, so folder needs its trailing slash.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return removed;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // kill with signal 0 sends nothing. EPERM means the process exists under another user, so only
    // ESRCH marks it as gone.
    const int pid = pid_of(name);
    // A process that is gone cannot be signalled; one that runs (ours among them) keeps its file.
    if (pid == 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    stale.push_back(name);
  }
  ::closedir(dir);
  // Removal waits until the listing is closed, so no unlink changes the folder while readdir walks
  // it.
  for (const std::string& name : stale) {
    const std::string path = folder + name;
    struct stat st;
    // lstat is used so that a symbolic link or any other non-regular entry with a matching name is
    // never unlinked.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) removed.push_back(name);
  }
  return removed;
}

void SetFileFaultInjector(FileFaultInjector injector) {
  Injector() = std::move(injector);
}

}  // namespace abonix
