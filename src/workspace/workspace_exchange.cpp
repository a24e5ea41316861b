// The workspace's export and import commands.

#include "text/cp1251.h"
#include "text/file_io.h"
#include "text/io_error.h"
#include "text/messenger.h"
#include "workspace/print_layout.h"
#include "workspace/workspace.h"

namespace abonix {

bool Workspace::ExportRows(const std::string& path, const ExportChoice& choice, int top,
                           int bottom) {
  // Export is refused while a command runs or while the section list is shown.
  if (running_ || ViewMode == GridView::kSections) return false;
  // With selected_only only the rows top..bottom are written; otherwise every data row from 1 to
  // RowCount - 1 (row 0 holds the titles), so a grid with RowCount 5 exports rows 1..4.
  const int first = choice.selected_only ? top : 1;
  const int last = choice.selected_only ? bottom : rows_.RowCount() - 1;
  // Returns false when writing the file raises an I/O error.
  return ReportingIoErrors(
      [&] { ReplaceFileContents(path, ExportText(rows_, first, last, choice)); });
}

// Open and read failures come back in the returned file's error text instead of being thrown.
ImportFile Workspace::ReadImportFile(const std::string& path) const {
  std::string bytes;
  try {
    File file = File::OpenRead(path);
    bytes.resize(static_cast<std::size_t>(file.Size()));
    // Shrinks the buffer to the bytes actually read, in case that is fewer than the reported size.
    bytes.resize(file.Read(bytes.data(), bytes.size()));
  } catch (const IoError& e) {
    ImportFile file;
    file.error = e.what();
    return file;
  }
  return ReadImportBytes(bytes);
}

std::string Workspace::ImportTargetText(const std::string& path) const {
  if (ImportsIntoOpenSection())
    return "Записи будут добавлены в конец раздела «" + Cp1251ToUtf8(section_title_) + "».";
  // Uses the same FreeSectionName call as ImportRecords, so the name shown is the one a new
  // section gets.
  return "Записи будут сохранены в новом разделе «" + FreeSectionName(data_.ProgramFolder, path) +
         "».";
}

bool Workspace::ImportRecords(const ImportFile& file, const std::string& path) {
  if (running_) return false;
  const ImportResult imported = RecordsOf(file);
  if (!imported.error.empty()) {
    messenger_.ShowError("Файл не импортирован.\r" + imported.error);
    return false;
  }
  const int count = static_cast<int>(imported.records.size());
  // Refused records stop the import when none are left; otherwise the user must agree to import
  // the remaining ones.
  if (!imported.refused.empty()) {
    const std::string refused =
        "Эти записи нельзя записать в записную книжку так, как они есть в файле:\r\r" +
        RefusedText(imported.refused, file.vcard);
    if (count == 0) {
      messenger_.ShowWarning(refused + "\rНи одна запись не импортирована.");
      return false;
    }
    if (messenger_.ShowMessage(
            refused + "\rИмпортировать остальные записи (" + std::to_string(count) + ")?",
            kCaptionWarning, MessageKind::kWarning, kButtonYes | kButtonNo) != kResultYes)
      return false;
  }
  if (count == 0) {
    messenger_.ShowWarning("В файле нет записей для импорта.");
    return false;
  }
  // Appended after the last row and recorded as one splice, so Undo removes them all: with
  // RowCount 10 and 3 records, rows 10..12.
  if (ViewMode == GridView::kSection) {
    const int first = rows_.RowCount();
    ChangeRows([&](GridRows& rows) { AddRecordRows(rows, imported.records); });
    Record(RowChange::Splice("импорт " + CountOfRecords(count), first, {}, count));
    return true;
  }
  const std::string name = FreeSectionName(data_.ProgramFolder, path);
  // Falls back to the title "Импорт" when the name cannot be fully converted to Windows-1251.
  const Utf8ToCp1251Result title = Utf8ToCp1251(name);
  GridRows rows;
  AddRecordRows(rows, imported.records);
  bool created = false;
  if (!ReportingIoErrors([&] {
        created = notebook_.CreateSectionWith(
            name, Text255(title.complete ? title.bytes : std::string("Импорт")), rows);
      }) ||
      !created)
    return false;
  // Reads the catalogue again so the new section is listed, then shows the section list.
  LoadCatalogueAgain();
  if (ViewMode == GridView::kResults)
    N9Click();
  else
    OpenChoose();
  const std::string file_name = name + ".Phn";
  // Opens the new section's row; if no row has that file name, the list stays shown and the import
  // still counts as done.
  for (int r = 1; r < rows_.RowCount(); ++r)
    if (SectionFileName(data_.PhoneData, rows_, r) == file_name) {
      ChooseNoteFile(r);
      break;
    }
  return true;
}

std::string Workspace::PrintTitle() const {
  return abonix::PrintTitle(ViewMode, last_search_, searched_, engine_.FoundCount,
                            Cp1251ToUtf8(section_title_));
}

}  // namespace abonix
