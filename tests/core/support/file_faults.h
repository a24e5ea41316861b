#pragma once
// Makes one operation of the file layer fail with a chosen errno while in scope, for the paths
// that contain the given part (empty: every path).

#include <string>

#include "text/file_io.h"

namespace abonix::test {

class ScopedFileFault {
 public:
  ScopedFileFault(FileOp op, int errnum, std::string path_part = "") {
    SetFileFaultInjector([op, errnum, path_part](FileOp asked, const std::string& path) {
      return asked == op && path.find(path_part) != std::string::npos ? errnum : 0;
    });
  }
  ~ScopedFileFault() { SetFileFaultInjector(nullptr); }
  ScopedFileFault(const ScopedFileFault&) = delete;
  ScopedFileFault& operator=(const ScopedFileFault&) = delete;
};

}  // namespace abonix::test
