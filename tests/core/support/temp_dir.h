#pragma once
// A fresh folder under /tmp for one test, removed with everything in it at the end.

#include <cstdint>
#include <string>
#include <string_view>

namespace abonix::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, ending in "/".
  const std::string& path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + std::string(name); }
  // Writes bytes to the named file in the folder and gives its full path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  static std::string Read(const std::string& path);

 private:
  std::string path_;
};

}  // namespace abonix::test
