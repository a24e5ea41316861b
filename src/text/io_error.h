#pragma once
// An input/output failure, carrying a text in Russian. It ends the command that met it; the
// window layer catches it where a command starts and shows it with caption "Ошибка".

#include <stdexcept>
#include <string>

namespace abonix {

// The text of a system error number (errno) in Russian, whatever the desktop's language, for the
// failures a user meets with files and folders; the system's own text for any other number.
std::string SystemErrorText(int errnum);

class IoError : public std::runtime_error {
 public:
  // A failed system call on path; errnum is the errno it left.
  IoError(const std::string& path, int errnum);
  // A failure described by the program itself.
  IoError(const std::string& path, const std::string& text);

  const std::string& path() const { return path_; }
  // What went wrong (SystemErrorText of errnum, or the program's own description), without the
  // path.
  const std::string& text() const { return text_; }
  int errnum() const { return errnum_; }

 private:
  std::string path_;
  std::string text_;
  int errnum_ = 0;
};

// Fewer bytes were written than given (typically a full disk). Callers that save must treat the
// whole write as failed; the text is the program's "Ошибка записи в файл.".
class ShortWriteError : public IoError {
 public:
  explicit ShortWriteError(const std::string& path);
};

}  // namespace abonix
