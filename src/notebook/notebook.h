#pragma once
// The open notebook section and the commands that write notebook files: opening a section into
// the grid, saving it (in place or under a new name, in either layout), creating and deleting
// sections, adding a record to My.Phn and copying rows into a notebook. Questions and warnings
// go to the Messenger; input/output failures raise IoError and leave the files as they were.

#include <cstdint>
#include <functional>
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
  // declined at a question; raises IoError when writing failed. Either way the file is whole.
  bool SaveNoteFile(const GridRows& rows);
  // The rows under name (folder and ".Phn" added as for any database name) in the layout of
  // type. Asks before replacing a file that holds anything. From an open section
  // (from_section) the header keeps its title and city, from the result table it is a fresh
  // one. On success the open section is the new file. Results and failures as SaveNoteFile.
  bool SaveNoteFileAs(const GridRows& rows, const std::string& name, int type, bool from_section);

  // The unsaved-changes prompt, naming the section when name (UTF-8) is given. Gives whether the
  // action that asked may go on: after "Да" once the section is saved (by save when given, else
  // SaveNoteFile), after "Нет" with the changes dropped. A failed save raises IoError.
  bool AskSaveNotebook(const GridRows& rows, const std::string& name = {},
                       const std::function<bool()>& save = {});

  // A section restored from a notebook image at image_path (a header and records in the layout
  // its format byte names): its rows go to the engine's sink, the open section becomes
  // section_path in layout kind with the image's header (rows its file does not hold yet).
  // Raises IoError.
  void OpenRecoveredSection(SearchEngine& engine, const std::string& image_path,
                            const std::string& section_path, NotebookKind kind);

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
  // With trash (which moves a file into the desktop's trash and gives false where there is
  // none for it), the question says so and the files go there; a file without a trash is deleted
  // only after a second question.
  bool DeleteSections(const TPhoneData& data, const GridRows& rows, int top, int bottom,
                      const std::function<bool(const std::string& path)>& trash = {});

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

// The rows as a notebook file's bytes, built in memory: header, then every row's record as a save
// in the layout (fixed or packed) writes it, records too long for the fixed layout cut.
std::string SectionImage(const GridRows& rows, const THeader& header, bool fixed);
// The records of rows first to last as SectionImage writes them, appended to image.
void AppendSectionRecords(const GridRows& rows, int first, int last, bool fixed,
                          std::string& image);

// The unsaved-changes prompt's text for the section name (UTF-8; empty: no name).
std::string SaveChangesQuestion(const std::string& name);

// What opening a section with a damaged end tells, and what its save in place asks (UTF-8).
std::string DamagedEndText(std::int64_t records, std::int64_t tail);
std::string DamagedEndSaveQuestion(std::int64_t tail);

// The text of the long-record question for the given rows (UTF-8); an empty list means the one
// record of the add-record dialog.
// The question before deleting files that go to the trash (UTF-8), given the plain question.
std::string ToTrashQuestion(const std::string& question);
// The second question when a file has no trash to go to.
std::string NoTrashQuestion(const std::string& path);

std::string LongRecordsQuestion(const std::vector<int>& rows, bool can_pack);

}  // namespace abonix
