#include "workspace/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "text/io_error.h"

namespace abonix {

namespace {

// The path as a URL path: bytes other than letters, digits, "/" and "-_.~" percent-encoded.
std::string Escaped(const std::string& path) {
  std::string out;
  for (const unsigned char c : path) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
        c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string HomeTrashFolder(const DataHome& env) {
  std::string data = UserDataFolder(env);  // ".../abonix/"
  data.resize(data.size() - std::string("abonix/").size());
  return data + "Trash/";
}

bool MoveToTrash(const std::string& path, const DataHome& env) {
  const std::string trash = HomeTrashFolder(env);
  try {
    MakeFolders(trash + "files/");
    MakeFolders(trash + "info/");
  } catch (const IoError&) {
    return false;
  }
  struct stat file {};
  struct stat folder {};
  if (::stat(path.c_str(), &file) != 0 || ::stat((trash + "files").c_str(), &folder) != 0 ||
      file.st_dev != folder.st_dev)
    return false;

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
  const std::string info_text =
      "[Trash Info]\nPath=" + Escaped(path) + "\nDeletionDate=" + date + "\n";

  // The name the file had, or with ".2", ".3" ... when the trash holds one of that name; the
  // info file, made first and exclusively, claims it.
  const std::string name = NameOf(path);
  for (int n = 1; n < 1000; ++n) {
    const std::string trashed = n == 1 ? name : name + "." + std::to_string(n);
    const std::string info = trash + "info/" + trashed + ".trashinfo";
    const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    const bool written =
        ::write(fd, info_text.data(), info_text.size()) == static_cast<ssize_t>(info_text.size());
    const bool closed = ::close(fd) == 0;
    const std::string target = trash + "files/" + trashed;
    struct stat taken {};
    const bool free_name = ::lstat(target.c_str(), &taken) != 0;
    if (written && closed && free_name && ::rename(path.c_str(), target.c_str()) == 0) return true;
    ::unlink(info.c_str());
    // Only a name taken in files/ without its info tries the next one.
    if (!written || !closed || free_name) return false;
  }
  return false;
}

}  // namespace abonix
