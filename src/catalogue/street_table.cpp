#include "catalogue/street_table.h"

#include <algorithm>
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

TStreetTable::TStreetTable() : ends_(1, 0) {}

void TStreetTable::StartName() {
  ++Count;
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

void TStreetTable::AppendToName(char c) {
  bytes_.push_back(c);
  ++ends_.back();
}

void TStreetTable::LoadStreets(const std::string& path, Messenger& messenger) {
  Count = 0;
  bytes_.clear();
  ends_.assign(1, 0);
  // Only a regular file is read: a FIFO would wait for a writer, a device never end.
  if (IsSkippedEntry(path)) {
    messenger.ShowError("Файл " + path + " пропущен: " + kNotRegularFileText + ".\r" +
                        "Поиск по улицам в базах данных 'квартиры' и 'организации' невозможен.");
    return;
  }
  if (!FileExists(path)) {
    messenger.ShowError("Файл " + path + " не найден.\r" +
                        "Поиск по улицам в базах данных 'квартиры' и 'организации' невозможен.\r" +
                        "Файл Street распространяется вместе с соответствующими базами данных.\r" +
                        "Если Вы пользуетесь только записной книжкой - создайте файл Street "
                        "нулевой длины в рабочей папке программы.");
    return;
  }
  File file = File::OpenRead(path);
  bytes_.reserve(static_cast<std::size_t>(
      std::min<std::int64_t>(file.Size(), std::int64_t{kMaxStreets} * Text255::kCapacity)));
  const std::unique_ptr<std::uint8_t[]> chunk(new std::uint8_t[kChunk]);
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
        AppendToName(static_cast<char>(c));
        if (Name(Count).size() == Text255::kCapacity) in_name = false;
        continue;
      }
      if (c <= 32) continue;
      // The table holds the street numbers a record can carry; further lines are ignored.
      if (Count == kMaxStreets) return;
      StartName();
      AppendToName(static_cast<char>(c));
      in_name = true;
    }
    if (n < kChunk) break;
  }
  file.Close();
}

void TStreetTable::LoadStreetsFromFolder(const std::string& folder, Messenger& messenger) {
  std::optional<std::string> name = FindFileIgnoringCase(folder, "street");
  // No regular file: whatever else holds the name is named when it is skipped.
  if (!name) name = FindEntryIgnoringCase(folder, "street");
  LoadStreets(folder + name.value_or("street"), messenger);
}

void TStreetTable::StreetsDosToWin() {
  DosToWin(bytes_.data(), bytes_.size());
}

void TStreetTable::SetFreeStreet(const Text255& text) {
  Current = 0;
  free_street_ = text;
}

std::string_view TStreetTable::GetStreetName() const {
  static const Text255 kOutOfRange(
      Utf8ToCp1251("Соответствующей записи в файле Street. не существует").bytes);
  return Current <= Count ? Name(Current) : kOutOfRange.view();
}

std::string_view TStreetTable::Name(int n) const {
  if (n == 0) return free_street_.view();
  const std::uint32_t begin = ends_[static_cast<std::size_t>(n) - 1];
  return {bytes_.data() + begin, ends_[static_cast<std::size_t>(n)] - begin};
}

void TStreetTable::SetNames(const std::vector<std::string>& names) {
  Count = 0;
  bytes_.clear();
  ends_.assign(1, 0);
  for (const std::string& name : names) {
    if (Count == kMaxStreets) break;
    StartName();
    for (char c : std::string_view(name).substr(0, Text255::kCapacity)) AppendToName(c);
  }
}

}  // namespace abonix
