#include "catalogue/street_table.h"

#include <memory>

#include "catalogue/folder.h"
#include "text/cp1251.h"
#include "text/file_io.h"
#include "text/messenger.h"
#include "text/primitives.h"

namespace abonix {

namespace {

constexpr std::uint8_t kCtrlZ = 26;
constexpr std::uint8_t kCr = 13;
constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

TStreetTable::TStreetTable() : Names(kMaxStreets + 1) {}

void TStreetTable::LoadStreets(const std::string& path, Messenger& messenger) {
  Count = 0;
  if (!FileExists(path)) {
    messenger.ShowError("Файл " + path + " не найден.\r" +
                        "Поиск по улицам в базах данных 'квартиры' и 'организации' невозможен.\r" +
                        "Файл Street распространяется вместе с соответствующими базами данных.\r" +
                        "Если Вы пользуетесь только записной книжкой - создайте файл Street "
                        "нулевой длины в рабочей папке программы.");
    return;
  }
  File file = File::OpenRead(path);
  const auto chunk = std::make_unique<std::uint8_t[]>(kChunk);
  // Between names: blanks and control characters are skipped. In a name: bytes up to the next
  // CR, at most 255; a longer line goes on as the next name. Ctrl-Z ends the file.
  bool in_name = false;
  for (;;) {
    const std::size_t n = file.Read(chunk.get(), kChunk);
    for (std::size_t k = 0; k < n; ++k) {
      const std::uint8_t c = chunk[k];
      if (c == kCtrlZ) return;
      if (in_name) {
        if (c == kCr) {
          in_name = false;
          continue;
        }
        Text255& name = Names[Count];
        name.push_back(static_cast<char>(c));
        if (name.size() == Text255::kCapacity) in_name = false;
        continue;
      }
      if (c <= 32) continue;
      // The table holds the street numbers a record can carry; further lines are ignored.
      if (Count == kMaxStreets) return;
      ++Count;
      Names[Count].clear();
      Names[Count].push_back(static_cast<char>(c));
      in_name = true;
    }
    if (n < kChunk) break;
  }
  file.Close();
}

void TStreetTable::LoadStreetsFromFolder(const std::string& folder, Messenger& messenger) {
  const std::optional<std::string> name = FindFileIgnoringCase(folder, "street");
  LoadStreets(folder + name.value_or("street"), messenger);
}

void TStreetTable::StreetsDosToWin() {
  for (int i = 1; i <= Count; ++i) DosToWin(Names[static_cast<std::size_t>(i)]);
}

void TStreetTable::SetFreeStreet(const Text255& text) {
  Current = 0;
  Names[0] = text;
}

const Text255& TStreetTable::GetStreetName() const {
  static const Text255 kOutOfRange(
      Utf8ToCp1251("Соответствующей записи в файле Street. не существует").bytes);
  return Current <= Count ? Names[Current] : kOutOfRange;
}

}  // namespace abonix
