#pragma once
// The open notebook section and the commands that write notebook files: opening a section into
// the grid, saving it (in place or under a new name, in either layout), creating and deleting
// sections, adding a record to My.Phn and copying rows into a notebook. Questions and warnings
// go to the Messenger; input/output failures raise IoError and leave the files as they were.

#include <cstdint>
#include <string>
#include <vector>

#include "notebook/note_rows.h"
#include "notebook/notebook_edit.h"
#include "search/search_engine.h"

namespace abonix {

class BlockBuffer;
class Messenger;
class TPhoneData;

// The layouts the save dialog offers, by their index there.
enum SaveType : int { kSaveFixed = 1, kSavePacked = 2 };

class Notebook {
 public:
  // folder is the program folder, ending in "/"; buffer and messenger outlive the notebook.
  Notebook(std::string folder, BlockBuffer& buffer, Messenger& messenger);

  TNoteBookEdit NoteEdit;
  // The open section has changes that are not saved. Its owner raises it; a save or a "Нет" at
  // the prompt clears it.
  bool NoteModified = false;

  // The default notebook, always read in the fixed layout: the folder's "My.Phn" (letter case
  // ignored when it exists).
  std::string MyPhnPath() const;
  // Creates My.Phn empty (0 bytes) when the folder has none. Raises IoError.
  void EnsureMyPhn() const;

  // Opens the section file_name (relative to the folder unless absolute): its header goes to
  // NoteEdit (a file shorter than a header gets a fresh one of format 1; My.Phn is always
  // fixed), every record to the engine's sink as a row, one empty row for a section without
  // records. Then the engine shows an open section and nothing is modified. Raises IoError.
  void OpenSection(SearchEngine& engine, const std::string& file_name);

  // The open section's rows back to its own file, layout and header. Gives false when the user
  // declined at a question; raises IoError when writing failed. Either way the file is whole
  // and, unless saved, NoteModified stays as it was.
  bool SaveNoteFile(const GridRows& rows);
  // The rows under name (folder and ".Phn" added as for any database name) in the layout of
  // type. Asks before replacing a file that holds anything. From an open section
  // (from_section) the header keeps its title and city, from the result table it is a fresh
  // one. On success the open section is the new file. Results and failures as SaveNoteFile.
  bool SaveNoteFileAs(const GridRows& rows, const std::string& name, int type, bool from_section);

  // The unsaved-changes prompt. Gives whether the action that asked may go on: after "Да" once
  // the section is saved, after "Нет" with the changes dropped. A failed save raises IoError.
  bool AskSaveNotebook(const GridRows& rows);

  // The create dialog's "&Добавить": a new section of 256 bytes (header only) under name, titled
  // title (Windows-1251). Asks before replacing a file that holds anything. Gives false when
  // nothing was written. Raises IoError.
  bool CreateSection(const std::string& name, const Text255& title, bool packed);

  // A new section under name, titled title, holding the rows (an import): written whole or not at
  // all, in the fixed layout unless records too long for it are to be packed (asked, as a save
  // asks). Asks before replacing a file that holds anything. Gives false when nothing was
  // written. Raises IoError.
  bool CreateSectionWith(const std::string& name, const Text255& title, const GridRows& rows);

  // The add-record dialog outside a section: the record appended to My.Phn. Gives false when the
  // user declined to cut a record too long for it. Raises IoError, leaving no part of the record.
  bool AppendToMyPhn(const NoteRecord& record);

  // Copies rows top to bottom into the notebook file_name of the folder, in its layout. Gives
  // false when the user declined to cut records too long for a fixed notebook. Raises IoError;
  // the records written before stay, no part of a record does.
  bool CopyRowsToNotebook(const GridRows& rows, int top, int bottom, const std::string& file_name,
                          bool packed);

  // Whether file_name of the folder is the file of the open section (the same file, whatever
  // the name's letter case or a link).
  bool IsOpenSection(const std::string& file_name) const;

  // The section list's delete: asks, then deletes the files of rows top to bottom. Gives whether
  // they were deleted (the catalogue is then to be loaded again). Raises IoError at the first
  // file that cannot be deleted; those before stay deleted.
  bool DeleteSections(const TPhoneData& data, const GridRows& rows, int top, int bottom);

 private:
  std::string Resolve(const std::string& path) const;
  bool IsMyPhn(const std::string& path) const;
  bool RefusePackedMyPhn(const std::string& path, bool packed);
  bool ConfirmReplace(const std::string& path);
  // Asks about records too long for the fixed layout; pack is set when the user takes the
  // packed one instead (offered when can_pack). Gives false when the user declined.
  bool ConfirmLongRecords(const std::vector<int>& rows, bool can_pack, bool& pack);
  bool WriteSection(const GridRows& rows, const std::string& path, NotebookKind kind,
                    THeader header, bool can_pack);

  const std::string folder_;
  BlockBuffer& buffer_;
  Messenger& messenger_;
};

// What opening a section with a damaged end tells, and what its save in place asks (UTF-8).
std::string DamagedEndText(std::int64_t records, std::int64_t tail);
std::string DamagedEndSaveQuestion(std::int64_t tail);

// The text of the long-record question for the given rows (UTF-8); an empty list means the one
// record of the add-record dialog.
std::string LongRecordsQuestion(const std::vector<int>& rows, bool can_pack);

}  // namespace abonix
