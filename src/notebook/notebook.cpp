/*
 * Ties the open section, kept in NoteEdit, to its notebook file. OpenSection reads the header,
 * lets the SearchEngine load the records and measures any unread tail. The saves first ask about
 * records too long for the fixed layout, then stream the header and every row's record through the
 * shared block buffer into a replacement file; NoteEdit takes the file, layout and header only
 * after that writing returned. New sections, My.Phn additions and row copies go through the append
 * writer, and deleting asks through the Messenger before trashing or unlinking each file.
 */
#include "notebook/notebook.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "catalogue/database_header.h"
#include "catalogue/folder.h"
#include "catalogue/phone_data.h"
#include "text/block_buffer.h"
#include "text/file_io.h"
#include "text/io_error.h"
#include "text/messenger.h"
#include "text/primitives.h"

namespace abonix {

namespace {

constexpr const char* kMyPhn = "My.Phn";
// The long-record question names at most this many rows; with 13 rows it lists the first 10, then
// " и еще 3".
constexpr int kListedRows = 10;

// Keeps the trailing slash: "a/b/c.Phn" gives "a/b/"; a path without a slash gives an empty
// folder, which Resolve searches as "./".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Appends n bytes to the block in buffer at pos, writing every full block to file.
void PutBytesFlushing(File& file, BlockBuffer& buffer, const std::uint8_t* bytes, std::int32_t n,
                      std::int32_t& pos) {
  // pos carries over between calls, so a block is written only once full; the caller must write
  // the last partial block itself.
  while (n > 0) {
    const std::int32_t k = std::min(n, BlockBuffer::kBlockSize - pos);
    std::memcpy(buffer.data() + pos, bytes, static_cast<std::size_t>(k));
    pos += k;
    bytes += k;
    n -= k;
    if (pos == BlockBuffer::kBlockSize) {
      file.Write(buffer.data(), BlockBuffer::kBlockSize);
      pos = 0;
    }
  }
}

// Hands put the bytes of every row's record in the layout, row after row: a record nobody changed
// as it was read, its padding too; the others from their cells (cut to fit the fixed layout).
template <class Put>
void PutSectionRecords(const GridRows& rows, int first, int last, bool fixed, Put&& put) {
  std::uint8_t image[kFixedRecordSize];
  const std::uint8_t format = fixed ? kFormatNotebook : kFormatNotebookPacked;
  // Row 0 is never written, and last is capped at the grid's final row.
  for (int r = std::max(first, 1); r <= last && r < rows.RowCount(); ++r) {
    // Unedited records go out as they were read, padding included, so they come back byte for
    // byte.
    const std::string_view unchanged = UnchangedRecordBytes(rows, r, format);
    if (!unchanged.empty()) {
      put(reinterpret_cast<const std::uint8_t*>(unchanged.data()),
          static_cast<std::int32_t>(unchanged.size()));
      continue;
    }
    NoteRecord record = NoteRecordOfRow(rows, r);
    if (fixed) {
      // The result is ignored: WriteSection has already asked whether cutting is acceptable.
      CutToFixedRecord(record);
      std::size_t length = 0;
      for (const Text255& text : record) {
        std::memcpy(image + length, text.raw(), text.size() + 1);
        length += text.size() + 1;
      }
      std::memset(image + length, 0, kFixedRecordSize - length);
      put(image, kFixedRecordSize);
    } else {
      // Packed: each text's length byte and bytes, with nothing between records.
      for (const Text255& text : record)
        put(text.raw(), static_cast<std::int32_t>(text.size() + 1));
    }
  }
}

}  // namespace

void AppendSectionRecords(const GridRows& rows, int first, int last, bool fixed,
                          std::string& image) {
  PutSectionRecords(rows, first, last, fixed, [&image](const std::uint8_t* bytes, std::int32_t n) {
    image.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
  });
}

std::string SectionImage(const GridRows& rows, const THeader& header, bool fixed) {
  std::string image(reinterpret_cast<const char*>(header.data()), header.size());
  // 64 bytes per row is only a capacity hint; the image does not depend on it.
  image.reserve(header.size() + static_cast<std::size_t>(rows.RowCount()) * 64);
  AppendSectionRecords(rows, 1, rows.RowCount() - 1, fixed, image);
  return image;
}

Notebook::Notebook(std::string folder, BlockBuffer& buffer, Messenger& messenger)
    : folder_(std::move(folder)), buffer_(buffer), messenger_(messenger) {}

// A file in the folder whose name matches ignoring letter case replaces the name as given;
// otherwise the path stays as it is, as for a file still to be created.
std::string Notebook::Resolve(const std::string& path) const {
  const std::string folder = FolderOf(path);
  const std::string name = path.substr(folder.size());
  if (const auto found = FindFileIgnoringCase(folder.empty() ? "./" : folder, name))
    return folder + *found;
  return path;
}

bool Notebook::IsMyPhn(const std::string& path) const {
  return path == folder_ + kMyPhn;
}

std::string Notebook::MyPhnPath() const {
  return Resolve(folder_ + kMyPhn);
}

void Notebook::EnsureMyPhn() const {
  const std::string path = MyPhnPath();
  // An existing My.Phn is left untouched, whatever it holds.
  if (FileExists(path)) return;
  File file = File::OpenOrCreate(path);
  file.Close();
}

void Notebook::OpenSection(SearchEngine& engine, const std::string& file_name) {
  // A name starting with "/" is taken as an absolute path; any other name is looked up in the
  // program folder.
  const std::string path = file_name.starts_with('/') ? file_name : folder_ + file_name;
  TNoteBookEdit edit;
  if (OpenNoteBookFile(edit, path) < kHeaderSize) {
    // No header to read: the fresh one the append writer would give it.
    edit.Header.fill(0);
    edit.Header[kHeaderFormatOffset] = kFormatNotebook;
    edit.Kind = kNotebookFixed;
  }
  if (IsMyPhn(path)) {
    // The catalogue and every search read My.Phn in the fixed layout, whatever its header says.
    edit.Header[kHeaderFormatOffset] = kFormatNotebook;
    edit.Kind = kNotebookFixed;
  }
  NoteEdit = edit;
  engine.LoadSection(path, NoteEdit.Kind);
  const std::int64_t size = FileSizeOf(path);
  // The tail is whatever follows the header beyond the record bytes the engine read: a 1000-byte
  // file with 640 record bytes after its 256-byte header leaves 104.
  if (size > kHeaderSize) NoteEdit.DamagedTail = size - kHeaderSize - engine.SectionRecordBytes;
  if (NoteEdit.DamagedTail > 0)
    messenger_.ShowWarning(DamagedEndText(engine.FoundCount, NoteEdit.DamagedTail));
}

// "\r" breaks the lines of the message text.
std::string DamagedEndText(std::int64_t records, std::int64_t tail) {
  return "Раздел прочитан не полностью: прочитано записей - " + std::to_string(records) +
         ".\rКонец файла (" + std::to_string(tail) + " байт) поврежден, и прочитать его нельзя.";
}

std::string DamagedEndSaveQuestion(std::int64_t tail) {
  return "Конец файла раздела (" + std::to_string(tail) +
         " байт) поврежден и не был прочитан.\rПосле сохранения его в файле не будет.\r\r"
         "Сохранить раздел?";
}

bool Notebook::RefusePackedMyPhn(const std::string& path, bool packed) {
  // Only a packed layout for My.Phn is refused; any other file or the fixed layout passes.
  if (!packed || !IsMyPhn(path)) return false;
  messenger_.ShowWarning(
      "Раздел My.Phn всегда читается в формате \"записная книжка\".\r"
      "Выберите этот формат или другое имя файла.");
  return true;
}

bool Notebook::ConfirmReplace(const std::string& path) {
  // A missing or empty file is replaced without asking.
  if (FileSizeOf(path) <= 0) return true;
  return messenger_.AskBeforeDestroying("Такой файл уже существует.\rПереписать?",
                                        kButtonOk | kButtonCancel) == kResultOk;
}

std::string LongRecordsQuestion(const std::vector<int>& rows, bool can_pack) {
  std::string text;
  // An empty list stands for the single record of the add-record dialog.
  if (rows.empty()) {
    text = "Запись";
  } else {
    text = rows.size() == 1 ? "Запись в строке " : "Записи в строках ";
    for (std::size_t k = 0; k < rows.size() && k < kListedRows; ++k)
      text += (k ? ", " : "") + std::to_string(rows[k]);
    if (rows.size() > kListedRows) text += " и еще " + std::to_string(rows.size() - kListedRows);
  }
  text += " длиннее, чем позволяет формат \"записная книжка\": " + std::to_string(kFixedTextLimit) +
          " знак на запись.";
  if (can_pack)
    return text + "\r\rСохранить в упакованном формате?\r(\"Нет\" - обрезать конец этих записей)";
  return text + "\r\rКонец текста, который не помещается, будет отброшен.";
}

bool Notebook::ConfirmLongRecords(const std::vector<int>& rows, bool can_pack, bool& pack) {
  // Cleared first, so a decline or a "Нет" never leaves pack set.
  pack = false;
  if (can_pack) {
    // Enter packs: nothing of the text is lost.
    switch (messenger_.ShowMessage(LongRecordsQuestion(rows, true), kCaptionWarning,
                                   MessageKind::kWarning, kButtonYes | kButtonNo | kButtonCancel)) {
      case kResultYes:
        pack = true;
        return true;
      case kResultNo:
        return true;
      default:
        return false;
    }
  }
  // "OK" cuts the user's text: Enter must not.
  return messenger_.AskBeforeDestroying(LongRecordsQuestion(rows, false),
                                        kButtonOk | kButtonCancel) == kResultOk;
}

bool Notebook::WriteSection(const GridRows& rows, const std::string& path, NotebookKind kind,
                            THeader header, bool can_pack) {
  bool fixed = kind == kNotebookFixed;
  if (fixed) {
    // Checks every data row, 1 to the last.
    const std::vector<int> long_rows = RowsTooLongForFixed(rows, 1, rows.RowCount() - 1);
    bool pack = false;
    if (!long_rows.empty() && !ConfirmLongRecords(long_rows, can_pack, pack)) return false;
    if (pack) {
      fixed = false;
      kind = kNotebookPacked;
      // The header's format byte follows the switch, so the file is read back as packed.
      header[kHeaderFormatOffset] = kFormatNotebookPacked;
    }
  }
  ReplaceFileWith(path, [&](File& file) {
    std::int32_t pos = 0;
    // The header goes through the same block buffer as the records, so the file is written in
    // whole blocks; pos counts the bytes still waiting in the buffer.
    PutBytesFlushing(file, buffer_, header.data(), kHeaderSize, pos);
    PutSectionRecords(rows, 1, rows.RowCount() - 1, fixed,
                      [&](const std::uint8_t* bytes, std::int32_t n) {
                        PutBytesFlushing(file, buffer_, bytes, n, pos);
                      });
    // Writes the last, partial block.
    if (pos > 0) file.Write(buffer_.data(), static_cast<std::size_t>(pos));
  });
  // Reached only when the writing did not throw, so a failed save leaves NoteEdit as it was.
  NoteEdit.FileName = path;
  NoteEdit.Kind = kind;
  NoteEdit.Header = header;
  // The new file holds none of the unread tail.
  NoteEdit.DamagedTail = 0;
  return true;
}

bool Notebook::SaveNoteFile(const GridRows& rows) {
  const std::string path = NoteEdit.FileName;
  // "OK" drops what is left of the damaged end for good: Enter must not.
  if (NoteEdit.DamagedTail > 0 &&
      messenger_.AskBeforeDestroying(DamagedEndSaveQuestion(NoteEdit.DamagedTail),
                                     kButtonOk | kButtonCancel) != kResultOk)
    return false;
  // My.Phn cannot be packed, so its long records can only be cut.
  return WriteSection(rows, path, NoteEdit.Kind, NoteEdit.Header, !IsMyPhn(path));
}

bool Notebook::SaveNoteFileAs(const GridRows& rows, const std::string& name, int type,
                              bool from_section) {
  // Any type other than kSaveFixed gives the packed layout.
  const bool packed = type != kSaveFixed;
  const std::string path = Resolve(MakeDatabasePath(folder_, name));
  if (RefusePackedMyPhn(path, packed) || !ConfirmReplace(path)) return false;
  THeader header{};
  // Without from_section the header is all zeros; in both cases the format byte is set next to
  // match the layout.
  if (from_section) header = NoteEdit.Header;
  header[kHeaderFormatOffset] = packed ? kFormatNotebookPacked : kFormatNotebook;
  return WriteSection(rows, path, packed ? kNotebookPacked : kNotebookFixed, header,
                      !IsMyPhn(path));
}

std::string SaveChangesQuestion(const std::string& name) {
  if (name.empty()) return "   Записная книжка была изменена.     \r\r   Сохранить изменения?";
  return "   Записная книжка была изменена.     \r\r   Сохранить изменения в разделе «" + name +
         "»?";
}

bool Notebook::AskSaveNotebook(const GridRows& rows, const std::string& name,
                               const std::function<bool()>& save) {
  // Enter saves: the changes are kept; only "Нет" throws them away.
  const MessageResult answer =
      messenger_.ShowMessage(SaveChangesQuestion(name), kCaptionWarning, MessageKind::kWarning,
                             kButtonYes | kButtonNo | kButtonCancel);
  // With a save callback its result decides; Cancel, like closing the dialog, gives false.
  if (answer == kResultYes) return save ? save() : SaveNoteFile(rows);
  return answer == kResultNo;
}

void Notebook::OpenRecoveredSection(SearchEngine& engine, const std::string& image_path,
                                    const std::string& section_path, NotebookKind kind) {
  TNoteBookEdit edit;
  OpenNoteBookFile(edit, image_path);
  // Any kind other than fixed is read as packed.
  const NotebookKind image_kind = edit.Kind == kNotebookFixed ? kNotebookFixed : kNotebookPacked;
  engine.LoadSection(image_path, image_kind);
  edit.FileName = section_path;
  edit.Kind = kind;
  // The header keeps the image's bytes, but its format byte follows kind, so a later save writes
  // that layout.
  edit.Header[kHeaderFormatOffset] =
      kind == kNotebookFixed ? kFormatNotebook : kFormatNotebookPacked;
  edit.DamagedTail = 0;
  NoteEdit = edit;
}

bool Notebook::CreateSection(const std::string& name, const Text255& title, bool packed) {
  const std::string path = Resolve(MakeDatabasePath(folder_, name));
  if (RefusePackedMyPhn(path, packed) || !ConfirmReplace(path)) return false;
  THeader header;
  // Only a header is written: a section with no records.
  BuildHeader(header, title, packed ? kFormatNotebookPacked : kFormatNotebook, Text255(),
              Text255());
  ReplaceFileContents(
      path, std::string_view(reinterpret_cast<const char*>(header.data()), header.size()));
  return true;
}

bool Notebook::CreateSectionWith(const std::string& name, const Text255& title,
                                 const GridRows& rows) {
  const std::string path = Resolve(MakeDatabasePath(folder_, name));
  if (!ConfirmReplace(path)) return false;
  THeader header;
  // Starts fixed; WriteSection may still switch to packed when the user picks it and the file is
  // not My.Phn.
  BuildHeader(header, title, kFormatNotebook, Text255(), Text255());
  return WriteSection(rows, path, kNotebookFixed, header, !IsMyPhn(path));
}

bool Notebook::AppendToMyPhn(const NoteRecord& record) {
  // can_pack is false here, so the only choices are to cut the record or to stop.
  if (!FitsFixedRecord(record)) {
    bool pack = false;
    if (!ConfirmLongRecords({}, false, pack)) return false;
  }
  TNoteWriter writer;
  OpenNoteWriter(writer, MyPhnPath(), false);
  // The cut flag is ignored: the user has already agreed to cut.
  WriteNoteRecord(writer, record, false);
  CloseNoteWriter(writer);
  return true;
}

bool Notebook::CopyRowsToNotebook(const GridRows& rows, int top, int bottom,
                                  const std::string& file_name, bool packed) {
  // A packed notebook holds any length, so only the fixed layout is checked.
  if (!packed) {
    const std::vector<int> long_rows = RowsTooLongForFixed(rows, top, bottom);
    bool pack = false;
    if (!long_rows.empty() && !ConfirmLongRecords(long_rows, false, pack)) return false;
  }
  TNoteWriter writer;
  OpenNoteWriter(writer, folder_ + file_name, packed);
  // Each record is appended on its own, so a failure keeps the records written before it.
  for (int r = std::max(top, 1); r <= bottom && r < rows.RowCount(); ++r)
    WriteNoteRecord(writer, NoteRecordOfRow(rows, r), packed);
  CloseNoteWriter(writer);
  return true;
}

bool Notebook::IsOpenSection(const std::string& file_name) const {
  // Device and inode are compared, so different names of one file (letter case, links) match; if
  // either stat fails, the answer is false.
  if (NoteEdit.FileName.empty()) return false;
  struct stat open_file {};
  struct stat other {};
  if (::stat(NoteEdit.FileName.c_str(), &open_file) != 0 ||
      ::stat((folder_ + file_name).c_str(), &other) != 0)
    return false;
  return open_file.st_dev == other.st_dev && open_file.st_ino == other.st_ino;
}

std::string ToTrashQuestion(const std::string& question) {
  return question + "\rФайлы разделов будут перемещены в корзину.";
}

std::string NoTrashQuestion(const std::string& path) {
  return "Для файла нет корзины:\r" + path + "\r\rУдалить его безвозвратно?";
}

bool Notebook::DeleteSections(const TPhoneData& data, const GridRows& rows, int top, int bottom,
                              const std::function<bool(const std::string& path)>& trash) {
  const std::string question = DeleteSectionsQuestion(rows, top, bottom);
  // "Да" takes the sections away: Enter must not.
  if (messenger_.AskBeforeDestroying(trash ? ToTrashQuestion(question) : question,
                                     kButtonYes | kButtonNo) != kResultYes)
    return false;
  // Files are deleted in row order; a thrown error stops the loop, and the files before it stay
  // deleted.
  for (int r = top; r <= bottom; ++r) {
    const std::string path = folder_ + SectionFileName(data, rows, r);
    // A file the trash took is done; when the trash refuses it, the second question decides, and
    // "Нет" keeps the file. Without trash the file is unlinked right away.
    if (trash && trash(path)) continue;
    if (trash &&
        messenger_.AskBeforeDestroying(NoTrashQuestion(path), kButtonYes | kButtonNo) != kResultYes)
      continue;
    if (::unlink(path.c_str()) != 0) throw IoError(path, errno);
  }
  return true;
}

}  // namespace abonix
