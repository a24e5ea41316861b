/*
 * The constructor creates a uniquely named folder under the system temp path with mkdtemp and
 * throws if that fails. The destructor first gives the owner full rights on every entry and then
 * removes the whole tree. Write and Read move whole files as raw bytes.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace abonix::test {

TempDir::TempDir() {
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards. data()
  // gives the writable buffer it needs.
  std::string pattern = (std::filesystem::temp_directory_path() / "abonix-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempDir::~TempDir() {
  // Every filesystem call takes ec, so failures during cleanup are ignored instead of throwing
  // from a destructor.
  std::error_code ec;
  // Folders a test made read-only must be writable again to be removed.
  for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
    std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
  std::string p = File(name);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A stream that failed to open is already in a failed state and write does nothing, so this one
  // check covers both open and write failures.
  if (!out) throw std::runtime_error("cannot write " + p);
  return p;
}

std::string TempDir::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty string rather than an error.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace abonix::test
