#include "text/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "text/io_error.h"

namespace abonix {

namespace {
int OpenOrThrow(const std::string& path, int flags, unsigned mode) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw IoError(path, errno);
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw IoError(path, EISDIR);
  }
  return fd;
}
}  // namespace

File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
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
  return File(OpenOrThrow(path, O_RDONLY, 0), path);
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

std::size_t File::Read(void* buffer, std::size_t n) {
  auto* p = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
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
    if (w < 0) {
      if (errno == EINTR) continue;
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
  if (::fsync(fd_) != 0) throw IoError(path_, errno);
}

void File::Close() {
  if (fd_ < 0) return;
  int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) throw IoError(path_, errno);
}

std::int64_t FileSizeOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return st.st_size;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace abonix
