#include "fuzz_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace abonix::fuzz {

const std::string& ScratchFolder() {
  // Never destroyed: the exit handler that removes the folder runs after static destructors.
  static const std::string* const folder = [] {
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    auto* path =
        new std::string(std::string(base) + "/abonix-fuzz-" + std::to_string(::getpid()) + "/");
    ::mkdir(path->c_str(), 0700);
    // Left empty and removed when the fuzzer ends.
    std::atexit([] {
      ClearScratchFolder();
      ::rmdir(ScratchFolder().c_str());
    });
    return path;
  }();
  return *folder;
}

std::string WriteScratchFile(std::string_view name, const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchFolder() + std::string(name);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  std::size_t done = 0;
  while (done < size) {
    const ssize_t w = ::write(fd, data + done, size - done);
    if (w <= 0) std::abort();
    done += static_cast<std::size_t>(w);
  }
  ::close(fd);
  return path;
}

void ClearScratchFolder() {
  DIR* dir = ::opendir(ScratchFolder().c_str());
  if (dir == nullptr) return;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") ::unlink((ScratchFolder() + name).c_str());
  }
  ::closedir(dir);
}

void TouchingSink::SetRow(int, const ResultRow& cells) {
  for (const Text255& cell : cells)
    for (std::size_t i = 0; i < cell.size(); ++i) checksum += cell[i];
}

void TouchingSink::ShowProgress(int percent) {
  if (percent < 0 || percent > 100) std::abort();  // the bar takes 0-100 only
}

SearchPanel ConsumePanel(FuzzedDataProvider& in) {
  SearchPanel panel;
  for (std::string& t : panel.Edit) t = in.ConsumeRandomLengthString(40);
  for (std::string& t : panel.MaskEdit) t = in.ConsumeRandomLengthString(20);
  // Each list offers its own modes: seven for the texts, three for the house, four for the
  // apartment.
  for (std::size_t k = 0; k < panel.ComboBox.size(); ++k)
    panel.ComboBox[k] = in.ConsumeIntegralInRange(0, k == 2 ? 2 : k == 3 ? 3 : 6);
  panel.CityCode.Assign(in.ConsumeRandomLengthString(12));
  panel.ExtendedSearch = in.ConsumeBool();
  panel.Mask63 = in.ConsumeBool();
  panel.Mask58 = in.ConsumeBool();
  return panel;
}

}  // namespace abonix::fuzz
