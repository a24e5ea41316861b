/*
 * Turns errno values into Russian texts by a linear search of a fixed table, falling back to
 * strerror for any number missing from it, and builds the messages of IoError and ShortWriteError
 * as "path: text". The errno constructor delegates to the text constructor and only then records
 * the number, so errnum() stays 0 for failures the program describes itself.
 */
#include "text/io_error.h"

#include <cerrno>
#include <cstring>

namespace abonix {

namespace {

struct ErrorText {
  int errnum;
  const char* text;  // UTF-8
};

// Said of the file or folder whose name comes before the text.
constexpr ErrorText kErrorTexts[] = {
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

// An empty path gives the text alone; "base.Phn" with "Файл уже существует" gives "base.Phn: Файл
// уже существует".
std::string Describe(const std::string& path, const std::string& text) {
  return path.empty() ? text : path + ": " + text;
}

}  // namespace

std::string SystemErrorText(int errnum) {
  // The first matching row wins; ENXIO and ENODEV share one text.
  for (const ErrorText& e : kErrorTexts)
    if (e.errnum == errnum) return e.text;
  return std::strerror(errnum);
}

IoError::IoError(const std::string& path, int errnum) : IoError(path, SystemErrorText(errnum)) {
  // Set in the body because a delegating constructor may not initialize other members.
  errnum_ = errnum;
}

IoError::IoError(const std::string& path, const std::string& text)
    : std::runtime_error(Describe(path, text)), path_(path), text_(text) {}

ShortWriteError::ShortWriteError(const std::string& path)
    : IoError(path, "Ошибка записи в файл.") {}

}  // namespace abonix
