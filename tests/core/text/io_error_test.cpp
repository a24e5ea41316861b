// The texts of input/output errors: Russian for the failures a user meets, whatever the
// desktop's language, after the file's name; the system's own text for any other error.

#include "text/io_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>

namespace abonix {
namespace {

TEST(IoError, TheFailuresAUserMeetsAreToldInRussianAfterTheFileName) {
  // The C library's messages follow the locale; ours do not.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "C");
  // Every failure with files and folders that a user meets has a text of ours.
  for (int errnum : {EACCES, EPERM, ENOENT,       ENOTDIR, EISDIR, EEXIST,  ENOSPC, EDQUOT,
                     EFBIG,  EROFS, ENAMETOOLONG, ELOOP,   EBUSY,  ETXTBSY, EMFILE, ENFILE,
                     EIO,    ENXIO, ENODEV,       ESTALE,  ENOMEM, EINTR,   EAGAIN}) {
    const IoError e("/data/Город.Phn", errnum);
    EXPECT_NE(e.text(), std::strerror(errnum)) << errnum;
    EXPECT_EQ(std::string(e.what()), "/data/Город.Phn: " + e.text()) << errnum;
    EXPECT_EQ(e.errnum(), errnum);
  }
  // The ones met most, word for word.
  struct Case {
    int errnum;
    const char* text;
  };
  const Case cases[] = {
      {EACCES, "Недостаточно прав доступа"},
      {ENOENT, "Нет такого файла или папки"},
      {ENOSPC, "На диске не осталось места"},
      {EROFS, "Диск доступен только для чтения"},
      {EIO, "Ошибка ввода-вывода: диск или носитель неисправен"},
  };
  for (const Case& c : cases) EXPECT_EQ(IoError("f", c.errnum).text(), c.text) << c.errnum;
  std::setlocale(LC_ALL, previous.c_str());
}

TEST(IoError, AnyOtherNumberKeepsTheSystemTextAndTheProgramsOwnTextsStay) {
  for (int errnum : {EDOM, ERANGE, ENOTSOCK, 4095}) {
    // A copy: the C library reuses its buffer for the text of an unknown number.
    const std::string system_text = std::strerror(errnum);
    EXPECT_EQ(IoError("f", errnum).text(), system_text) << errnum;
  }
  EXPECT_EQ(std::string(IoError("", ENOENT).what()), "Нет такого файла или папки");
  EXPECT_EQ(std::string(ShortWriteError("/a/My.Phn").what()), "/a/My.Phn: Ошибка записи в файл.");
}

}  // namespace
}  // namespace abonix
