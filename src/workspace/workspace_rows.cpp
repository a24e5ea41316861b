// The workspace's commands that change the grid's rows, and notebook mode: the section list,
// opening and leaving a section, the unsaved-changes prompt, saving and creating sections.

#include <algorithm>

#include "text/cp1251.h"
#include "text/messenger.h"
#include "workspace/workspace.h"

namespace abonix {

void Workspace::ChangeRows(const std::function<void(GridRows&)>& change) {
  Notify([](WorkspaceObserver& o) { o.RowsAboutToBeReset(); });
  change(rows_);
  if (rows_.RowCount() < 1) rows_.SetRowCount(1);
  Notify([](WorkspaceObserver& o) { o.RowsReset(); });
}

void Workspace::ShowTitles(bool records) {
  if (rows_.RecordTitles() == records) return;
  rows_.StringGridMsg(records);
  Notify([](WorkspaceObserver& o) { o.TitlesChanged(); });
}

void Workspace::Record(RowChange change) {
  undo_.Push(std::move(change));
  FollowCleanPoint();
  ShowSectionCount();
  Notify([](WorkspaceObserver& o) { o.ChangesChanged(); });
}

void Workspace::ShowSectionCount() {
  // The count the section was read with stays true through its changes. (Column 0 keeps the
  // numbers the rows were read or added with, gaps and all: they name the rows as they stood.)
  if (ViewMode != GridView::kSection) return;
  const int rows = rows_.RowCount() - 1;
  Notify([rows](WorkspaceObserver& o) { o.FoundCountChanged(rows, false); });
}

void Workspace::FollowCleanPoint() {
  if (ViewMode != GridView::kSection) return;
  const bool before = note_modified_;
  note_modified_ = !undo_.AtClean();
  TellModified(before);
  // Back where the file is: what the recovery file kept is no change any more.
  if (before && !note_modified_) DropRecovery();
}

void Workspace::ForgetChanges(bool clean) {
  undo_.Clear(clean);
  Notify([](WorkspaceObserver& o) { o.ChangesChanged(); });
}

bool Workspace::Undo() {
  return FlipChange(true);
}

bool Workspace::Redo() {
  return FlipChange(false);
}

bool Workspace::FlipChange(bool undo) {
  if (running_ || ViewMode == GridView::kSections) return false;
  const RowChange* next = undo ? undo_.NextUndo() : undo_.NextRedo();
  if (next == nullptr) return false;
  const auto flip = [&](GridRows& rows) { undo ? undo_.Undo(rows) : undo_.Redo(rows); };
  switch (next->GetKind()) {
    case RowChange::Kind::kSplice:
      ChangeRows(flip);
      break;
    case RowChange::Kind::kExchange: {
      flip(rows_);
      const int first = next->First();
      const int last = first + next->Rows() - 1;
      Notify([&](WorkspaceObserver& o) { o.CellsChanged(0, first, kGridColumns - 1, last); });
      break;
    }
    case RowChange::Kind::kReorder:
      Notify([](WorkspaceObserver& o) { o.RowsAboutToBeReordered(); });
      flip(rows_);
      Notify([](WorkspaceObserver& o) { o.RowsReordered(); });
      break;
  }
  FollowCleanPoint();
  ShowSectionCount();
  Notify([](WorkspaceObserver& o) { o.ChangesChanged(); });
  return true;
}

void Workspace::MarkNoteModified() {
  // Only an open section can be changed; the other views show nothing to save.
  if (ViewMode != GridView::kSection || note_modified_) return;
  note_modified_ = true;
  Notify([](WorkspaceObserver& o) { o.ModifiedChanged(true); });
}

// --- notebook mode ---

void Workspace::N9Click() {
  if (running_) return;
  if (note_modified_) {
    AskSaveNotebook(NoteAction::kSwitch);
    return;
  }
  if (ViewMode == GridView::kResults) {
    Notify([](WorkspaceObserver& o) { o.StatusText(0, {}); });
    // Without a My.Phn to add to, the list still shows the sections there are.
    ReportingIoErrors([this] { notebook_.EnsureMyPhn(); });
    OpenChoose();
    return;
  }
  watch_.Forget();
  ShowTitles(true);
  SetView(GridView::kResults);
  N29Click();
  ForgetChanges();
}

void Workspace::OpenChoose() {
  watch_.Forget();
  ChangeRows([this](GridRows& rows) {
    rows.SetRowCount(1);
    rows.SetRowCount(FillSectionList(data_.PhoneData, rows) + 1);
  });
  // Told once the list is there: the window chooses its first row.
  SetView(GridView::kSections);
}

bool Workspace::ChooseNoteFile(int row) {
  if (running_ || ViewMode != GridView::kSections) return false;
  if (row <= 0 || row >= rows_.RowCount()) return false;
  const std::string file = SectionFileName(data_.PhoneData, rows_, row);
  section_title_ = std::string(rows_.Cell(1, row));
  ShowTitles(true);
  // Loading a large section lets the window paint; no command may start meanwhile, and the
  // loading is not stopped half way, so that a save never writes part of a section.
  SetRunning(true);
  SetView(GridView::kSection);
  const std::string path = file.starts_with('/') ? file : data_.ProgramFolder + file;
  const bool opened = ReportingIoErrors([&] {
    // Taken before the reading: a change made meanwhile shows as one.
    const FileStamp stamp = StampOfFile(path);
    notebook_.OpenSection(engine_, file);
    note_modified_ = false;
    watch_.RememberAs(path, stamp);
  });
  SetRunning(false);
  if (!opened) {
    OpenChoose();
    return false;
  }
  Notify([this](WorkspaceObserver& o) { o.SectionOpened(section_title_); });
  return true;
}

void Workspace::SpeedButton14Click() {
  if (running_ || ViewMode != GridView::kSection) return;
  if (note_modified_) {
    AskSaveNotebook(NoteAction::kBack);
    return;
  }
  OpenChoose();
}

bool Workspace::AskSaveNotebook(NoteAction action) {
  const bool before = note_modified_;
  bool go_on = false;
  const bool ran = ReportingIoErrors([&] {
    go_on =
        notebook_.AskSaveNotebook(rows_, SectionName(), [this] { return SaveSectionInPlace(); });
    // Saved, or the changes given up with "Нет".
    if (go_on) note_modified_ = false;
  });
  TellModified(before);
  // Given up with "Нет": what the recovery file kept goes too.
  if (ran && go_on && before && !note_modified_) DropRecovery();
  // Not saved: whatever asked must not lose the changes.
  if (!ran || !go_on) return false;
  switch (action) {
    case NoteAction::kExit:
      break;
    case NoteAction::kSwitch:
      N9Click();
      break;
    case NoteAction::kBack:
      SpeedButton14Click();
      break;
  }
  return true;
}

Workspace::SaveRequest Workspace::SpeedButton5Click() {
  if (running_) return SaveRequest::kNothing;
  switch (ViewMode) {
    case GridView::kSection: {
      const bool before = note_modified_;
      bool saved = false;
      ReportingIoErrors([&] { saved = SaveSectionInPlace(); });
      TellModified(before);
      return saved ? SaveRequest::kSaved : SaveRequest::kNotSaved;
    }
    case GridView::kResults:
      return SaveRequest::kAskName;
    case GridView::kSections:
      break;
  }
  return SaveRequest::kNothing;
}

bool Workspace::SaveGridAs(const std::string& name, SaveType type) {
  if (running_ || ViewMode == GridView::kSections) return false;
  const bool before = note_modified_;
  const bool section = ViewMode == GridView::kSection;
  const std::string old_path = notebook_.NoteEdit.FileName;
  bool saved = false;
  ReportingIoErrors([&] {
    saved = notebook_.SaveNoteFileAs(rows_, name, type, section);
    if (saved) note_modified_ = false;
  });
  TellModified(before);
  if (saved && section) {
    undo_.MarkClean();
    // The section is the new file from now on, and is named by it.
    if (!recovery_folder_.empty() && before) {
      WaitForAutosave();
      ReportingIoErrors([&] { RemoveRecovery(recovery_folder_, old_path); });
    }
    RememberSectionFile();
    const std::string file =
        notebook_.NoteEdit.FileName.substr(notebook_.NoteEdit.FileName.rfind('/') + 1);
    const std::size_t paren = section_title_.rfind(" (");
    if (paren != std::string::npos && section_title_.ends_with(')')) section_title_.resize(paren);
    section_title_ += " (" + Utf8ToCp1251(file).bytes + ")";
    Notify([this](WorkspaceObserver& o) { o.SectionRenamed(section_title_); });
  }
  // A new file shows up in the section list.
  LoadCatalogueAgain();
  return saved;
}

bool Workspace::CreateSection(const std::string& name, const Text255& title, bool packed) {
  if (running_) return false;
  bool created = false;
  if (!ReportingIoErrors([&] { created = notebook_.CreateSection(name, title, packed); }) ||
      !created)
    return false;
  LoadCatalogueAgain();
  OpenChoose();
  return true;
}

// --- the rows ---

bool Workspace::AddRecord(const NoteRecord& record) {
  if (running_) return false;
  if (ViewMode == GridView::kSection) {
    const int first = rows_.RowCount();
    ChangeRows([&](GridRows& rows) { AddRecordRow(rows, record); });
    Record(RowChange::Splice("добавление записи", first, {}, 1));
    return true;
  }
  bool added = false;
  return ReportingIoErrors([&] { added = notebook_.AppendToMyPhn(record); }) && added;
}

bool Workspace::N31Click(int top, int bottom) {
  if (running_) return false;
  if (ViewMode == GridView::kSections) {
    if (rows_.RowCount() <= 1) return false;  // no section to delete
    bool deleted = false;
    const bool whole = ReportingIoErrors(
        [&] { deleted = notebook_.DeleteSections(data_.PhoneData, rows_, top, bottom, trash_); });
    // After a failure too: the files deleted before it are gone, the list shows what is left.
    if (!deleted && whole) return false;
    LoadCatalogueAgain();
    OpenChoose();
    return true;
  }
  const int before = rows_.RowCount();
  GridRows::Slice removed;
  ChangeRows([&](GridRows& rows) { removed = DeleteGridRows(rows, top, bottom); });
  const int count = removed.Size();
  if (count == 0) {
    MarkNoteModified();
    return true;
  }
  // Deleting every row leaves one empty row in their place.
  const int added = rows_.RowCount() - (before - count);
  Record(RowChange::Splice("удаление " + CountOfRows(count), std::max(top, 1), std::move(removed),
                           added));
  return true;
}

PasteResult Workspace::SpeedButton17Click(std::string_view text) {
  if (running_ || ViewMode == GridView::kSections) return {};
  const std::string lines = WithCarriageReturns(text);
  if (lines.empty()) return {};
  PasteResult pasted;
  ChangeRows([&](GridRows& rows) {
    pasted = PasteRows(rows, lines, [this](int row) {
      Notify([row](WorkspaceObserver& o) { o.StatusText(1, std::to_string(row)); });
    });
  });
  Record(RowChange::Splice("вставку " + CountOfRows(pasted.count), pasted.first, {}, pasted.count));
  return pasted;
}

bool Workspace::NF1Click(int index, int top, int bottom) {
  if (running_ || index < 0 || index >= static_cast<int>(copy_targets_.size())) return false;
  const CopyTarget& target = copy_targets_[static_cast<std::size_t>(index)];
  bool copied = false;
  // The program's own append to the open section's file is no other program's change.
  const bool into_open = ViewMode == GridView::kSection && notebook_.IsOpenSection(target.FileName);
  bool file_as_read = false;
  if (into_open)
    ReportingIoErrors([&] { file_as_read = watch_.State() == DiskState::kAsRemembered; });
  ReportingIoErrors([&] {
    copied = notebook_.CopyRowsToNotebook(rows_, top, bottom, target.FileName, target.Packed);
  });
  if (into_open && file_as_read) RememberSectionFile();
  // Rows copied into the section that is open join its rows too, or its next save would write
  // the file without them.
  if (copied && into_open) {
    const int first = rows_.RowCount();
    int count = 0;
    ChangeRows([&](GridRows& rows) { count = AppendRowCopies(rows, top, bottom); });
    // The file holds the copies already: neither these rows nor the rows before them are what
    // it holds now.
    undo_.ForgetClean();
    Record(RowChange::Splice("копирование " + CountOfRows(count), first, {}, count));
  }
  return copied;
}

void Workspace::N35Click(int left, int top, int right, int bottom) {
  if (running_ || ViewMode == GridView::kSections) return;
  left = std::max(left, 0);
  right = std::min(right, kGridColumns - 1);
  top = std::max(top, 1);
  bottom = std::min(bottom, rows_.RowCount() - 1);
  if (left > right || top > bottom) {
    MarkNoteModified();
    return;
  }
  GridRows::Slice before = rows_.CopyRows(top, bottom - top + 1);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) rows_.SetCell(c, r, {});
  Notify([&](WorkspaceObserver& o) { o.CellsChanged(left, top, right, bottom); });
  Record(RowChange::Exchange("очистку ячеек", top, std::move(before)));
}

void Workspace::N29Click() {
  if (running_ || ViewMode == GridView::kSections) return;
  searched_ = false;
  const int before = rows_.RowCount();
  GridRows::Slice removed;
  if (before > 1) {
    // The rows go into the change whole (not copied), then the grid gets its empty rows.
    Notify([&](WorkspaceObserver& o) { o.RowsAboutToBeRemoved(1, before - 1); });
    removed = rows_.TakeRows(1, before - 1);
    Notify([](WorkspaceObserver& o) { o.RowsRemoved(); });
  }
  SetRowCount(kClearedGridRows);
  Record(RowChange::Splice("очистку таблицы", 1, std::move(removed), kClearedGridRows - 1));
  for (int panel : {0, 1}) Notify([panel](WorkspaceObserver& o) { o.StatusText(panel, {}); });
}

void Workspace::SetCell(int col, int row, std::string_view text) {
  if (col < 0 || col >= kGridColumns || row < 1 || row >= rows_.RowCount()) return;
  if (rows_.Cell(col, row) == text) return;
  GridRows::Slice before = rows_.CopyRows(row, 1);
  rows_.SetCell(col, row, text);
  Notify([&](WorkspaceObserver& o) { o.CellsChanged(col, row, col, row); });
  Record(RowChange::Exchange("изменение ячейки", row, std::move(before)));
}

void Workspace::BeginSort(int column) {
  if (running_ || column < 0 || column >= kGridColumns) return;
  const bool long_sort = rows_.RowCount() > 100;
  if (long_sort) Notify([](WorkspaceObserver& o) { o.StatusText(0, "Сортировка"); });
  Notify([](WorkspaceObserver& o) { o.RowsAboutToBeReordered(); });
  std::vector<int> order;
  rows_.SortGridRows(column, 1, rows_.RowCount() - 1, order);
  Notify([](WorkspaceObserver& o) { o.RowsReordered(); });
  bool moved = false;
  for (std::size_t k = 0; k < order.size() && !moved; ++k) moved = order[k] != static_cast<int>(k);
  if (moved)
    Record(RowChange::Reorder("сортировку", 1, std::move(order)));
  else
    MarkNoteModified();
  Notify([](WorkspaceObserver& o) { o.StatusText(0, {}); });
}

}  // namespace abonix
