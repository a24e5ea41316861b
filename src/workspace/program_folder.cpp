/*
 * Finds the running executable's folder and splits the folder part off paths.
 */
#include "workspace/program_folder.h"

#include <unistd.h>

#include <vector>

namespace abonix {

std::string FolderOfPath(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ProgramFolder() {
  std::vector<char> buf(4096);
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return std::string();
    // readlink cuts a long path silently, so a result that fills the buffer is retried with twice
    // the room.
    if (static_cast<std::size_t>(n) < buf.size()) return FolderOfPath(std::string(buf.data(), n));
    buf.resize(buf.size() * 2);
  }
}

}  // namespace abonix
