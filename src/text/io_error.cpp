#include "text/io_error.h"

#include <cstring>

namespace abonix {

namespace {
std::string Describe(const std::string& path, const std::string& text) {
  return path.empty() ? text : path + ": " + text;
}
}  // namespace

IoError::IoError(const std::string& path, int errnum)
    : IoError(path, std::string(std::strerror(errnum))) {
  errnum_ = errnum;
}

IoError::IoError(const std::string& path, const std::string& text)
    : std::runtime_error(Describe(path, text)), path_(path), text_(text) {}

ShortWriteError::ShortWriteError(const std::string& path)
    : IoError(path, "Ошибка записи в файл.") {}

}  // namespace abonix
