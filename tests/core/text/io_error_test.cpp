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
  struct Case {
    int errnum;
    const char* text;
  };
  const Case cases[] = {
      {EACCES, "Недостаточно прав доступа"},
      {EPERM, "Действие запрещено системой"},
      {ENOENT, "Нет такого файла или папки"},
      {ENOTDIR, "Это не папка"},
      {EISDIR, "Это папка, а не файл"},
      {EEXIST, "Файл уже существует"},
      {ENOSPC, "На диске не осталось места"},
      {EDQUOT, "Превышена дисковая квота"},
      {EFBIG, "Файл слишком велик"},
      {EROFS, "Диск доступен только для чтения"},
      {ENAMETOOLONG, "Слишком длинное имя файла"},
      {ELOOP, "Слишком много символических ссылок в пути"},
      {EBUSY, "Файл или устройство занято"},
      {ETXTBSY, "Файл занят другой программой"},
      {EMFILE, "Открыто слишком много файлов"},
      {ENFILE, "В системе открыто слишком много файлов"},
      {EIO, "Ошибка ввода-вывода: диск или носитель неисправен"},
      {ENXIO, "Устройство недоступно"},
      {ENODEV, "Устройство недоступно"},
      {ESTALE, "Сетевой файл больше недоступен"},
      {ENOMEM, "Не хватает памяти"},
      {EINTR, "Действие прервано"},
      {EAGAIN, "Файл временно недоступен"},
  };
  // The C library's messages follow the locale; ours do not.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "C");
  for (const Case& c : cases) {
    const IoError e("/data/Город.Phn", c.errnum);
    EXPECT_EQ(e.text(), c.text) << c.errnum;
    EXPECT_EQ(std::string(e.what()), std::string("/data/Город.Phn: ") + c.text) << c.errnum;
    EXPECT_EQ(e.errnum(), c.errnum);
    EXPECT_NE(e.text(), std::strerror(c.errnum)) << c.errnum;
  }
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
