// The open section's file and its recovery: what another program did to the file since it was
// read, the recovery file written every minute and at a session's end, and the offer to restore
// one at the next start.

#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "text/cp1251.h"
#include "text/file_io.h"
#include "text/io_error.h"
#include "text/messenger.h"
#include "workspace/file_questions.h"
#include "workspace/workspace.h"

namespace abonix {

namespace {

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string TimeText(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  ::localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
  return text;
}

std::string ReadWholeFile(const std::string& path) {
  File file = File::OpenRead(path);
  std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return bytes;
}

}  // namespace

std::string ChangedOnDiskQuestion(const std::string& name, const std::string& path) {
  return "Файл изменён другой программой после того, как раздел «" + name + "» был прочитан:\r" +
         path +
         "\r\rДа - прочитать файл заново (изменения, сделанные здесь, пропадут)"
         "\rНет - записать раздел поверх файла (пропадут изменения другой программы)"
         "\rОтмена - ничего не записывать";
}

std::string GoneFromDiskQuestion(const std::string& name, const std::string& path) {
  return "Файл раздела «" + name + "» удалён или переименован другой программой:\r" + path +
         "\r\rЗаписать раздел в этот файл заново?";
}

std::string ReloadQuestion(const std::string& name, const std::string& path) {
  return "Файл изменён другой программой:\r" + path + "\r\rПрочитать раздел «" + name + "» заново?";
}

std::string RestoreQuestion(const std::string& name, const std::string& path,
                            std::int64_t saved_at) {
  return "Восстановить несохранённые изменения раздела «" + name + "»?\r" + path + "\r(записаны " +
         TimeText(saved_at) +
         ")\r\rДа - открыть раздел с этими изменениями\rНет - удалить их"
         "\rОтмена - спросить при следующем запуске";
}

std::string Workspace::SectionName() const {
  return Cp1251ToUtf8(section_title_);
}

void Workspace::RememberSectionFile() {
  const std::string path = notebook_.NoteEdit.FileName;
  if (!ReportingIoErrors([&] { watch_.Remember(path); })) watch_.Forget();
}

void Workspace::ReloadSection() {
  const std::string path = notebook_.NoteEdit.FileName;
  const bool before = note_modified_;
  SetRunning(true);
  const bool read = ReportingIoErrors([&] {
    const FileStamp stamp = StampOfFile(path);
    notebook_.OpenSection(engine_, path);
    note_modified_ = false;
    watch_.RememberAs(path, stamp);
  });
  SetRunning(false);
  TellModified(before);
  if (!read) {
    watch_.Forget();
    OpenChoose();
    return;
  }
  DropRecovery();
  ForgetChanges();
  Notify([this](WorkspaceObserver& o) { o.SectionOpened(section_title_); });
}

bool Workspace::SaveSectionInPlace() {
  const std::string& path = notebook_.NoteEdit.FileName;
  switch (watch_.State()) {
    case DiskState::kAsRemembered:
      break;
    case DiskState::kChanged: {
      // Either other answer loses someone's changes: Enter and Esc write nothing.
      const MessageResult answer = messenger_.ShowMessage(
          ChangedOnDiskQuestion(SectionName(), path), kCaptionWarning, MessageKind::kWarning,
          kButtonYes | kButtonNo | kButtonCancel | kDefaultCancel);
      if (answer == kResultYes) ReloadSection();
      if (answer != kResultNo) return false;
      break;
    }
    case DiskState::kGone:
      if (messenger_.ShowMessage(GoneFromDiskQuestion(SectionName(), path), kCaptionWarning,
                                 MessageKind::kWarning, kButtonOk | kButtonCancel) != kResultOk)
        return false;
      break;
  }
  if (!notebook_.SaveNoteFile(rows_)) return false;
  note_modified_ = false;
  undo_.MarkClean();
  RememberSectionFile();
  DropRecovery();
  return true;
}

void Workspace::WindowActivated() {
  if (asking_reload_ || running_ || ViewMode != GridView::kSection || note_modified_) return;
  bool offer = false;
  if (!ReportingIoErrors([&] { offer = watch_.ReloadToOffer(); })) {
    watch_.Forget();
    return;
  }
  if (!offer) return;
  asking_reload_ = true;
  const MessageResult answer =
      messenger_.ShowMessage(ReloadQuestion(SectionName(), notebook_.NoteEdit.FileName),
                             kCaptionWarning, MessageKind::kWarning, kButtonYes | kButtonNo);
  asking_reload_ = false;
  // Changed meanwhile in the program: its rows are not thrown away unasked.
  if (note_modified_ || ViewMode != GridView::kSection) return;
  if (answer == kResultYes)
    ReloadSection();
  else
    ReportingIoErrors([this] { watch_.ReloadDeclined(); });
}

// --- recovery ---

RecoveryFile Workspace::RecoveryOfSection(bool rows) const {
  RecoveryFile r;
  r.section_path = notebook_.NoteEdit.FileName;
  r.title = section_title_;
  r.kind = notebook_.NoteEdit.Kind == kNotebookFixed ? kNotebookFixed : kNotebookPacked;
  r.saved_at = static_cast<std::int64_t>(std::time(nullptr));
  r.opened = watch_.Remembered();
  if (!rows) return r;
  THeader header = notebook_.NoteEdit.Header;
  bool fixed = r.kind == kNotebookFixed;
  // Nothing of a record too long for the fixed layout may be cut here: such rows go packed.
  if (fixed && !RowsTooLongForFixed(rows_, 1, rows_.RowCount() - 1).empty()) fixed = false;
  header[kHeaderFormatOffset] = fixed ? kFormatNotebook : kFormatNotebookPacked;
  r.image = SectionImage(rows_, header, fixed);
  return r;
}

bool Workspace::WaitForAutosave() {
  if (autosave_.joinable()) autosave_.join();
  return autosave_failed_.exchange(false);
}

void Workspace::BeginAutosaveCopy(bool fixed) {
  copy_.active = true;
  copy_.fixed = fixed;
  copy_.next_row = 1;
  copy_.changes = changes_;
  copy_.recovery = RecoveryOfSection(false);
  THeader header = notebook_.NoteEdit.Header;
  header[kHeaderFormatOffset] = fixed ? kFormatNotebook : kFormatNotebookPacked;
  copy_.recovery.image.assign(reinterpret_cast<const char*>(header.data()), header.size());
  // Room for the records at once: the steps then only fill it.
  copy_.recovery.image.reserve(header.size() + static_cast<std::size_t>(rows_.RowCount()) *
                                                   (fixed ? kFixedRecordSize : 64));
}

bool Workspace::Autosave() {
  if (recovery_folder_.empty() || running_ || ViewMode != GridView::kSection || !note_modified_ ||
      copy_.active)
    return false;
  // The last write still runs (a slow disk): the next minute writes what is there then.
  if (autosave_.joinable()) {
    if (!autosave_done_) return false;
    autosave_.join();
  }
  copy_.restarts = 0;
  BeginAutosaveCopy(notebook_.NoteEdit.Kind == kNotebookFixed);
  return true;
}

bool Workspace::AutosaveStep(int rows) {
  if (!copy_.active) return false;
  if (running_ || ViewMode != GridView::kSection || !note_modified_) {
    copy_.active = false;
    return false;
  }
  if (copy_.changes != changes_) {
    // Changed while copied: again from the top, unless the user keeps it busy; then the next
    // minute tries.
    if (++copy_.restarts > 3) {
      copy_.active = false;
      return false;
    }
    BeginAutosaveCopy(notebook_.NoteEdit.Kind == kNotebookFixed);
    return true;
  }
  const int last = std::min(copy_.next_row + std::max(rows, 1) - 1, rows_.RowCount() - 1);
  // Nothing of a record too long for the fixed layout may be cut here: such rows go packed.
  if (copy_.fixed && !RowsTooLongForFixed(rows_, copy_.next_row, last).empty()) {
    BeginAutosaveCopy(false);
    return true;
  }
  AppendSectionRecords(rows_, copy_.next_row, last, copy_.fixed, copy_.recovery.image);
  copy_.next_row = last + 1;
  if (copy_.next_row < rows_.RowCount()) return true;
  copy_.active = false;
  autosave_failed_ = false;
  autosave_done_ = false;
  autosave_ = std::thread([this, folder = recovery_folder_, r = std::move(copy_.recovery)] {
    try {
      WriteRecovery(folder, r);
    } catch (const IoError&) {
      autosave_failed_ = true;
    }
    autosave_done_ = true;
  });
  copy_.recovery = RecoveryFile{};
  return false;
}

void Workspace::DropRecovery() {
  copy_.active = false;
  if (recovery_folder_.empty() || notebook_.NoteEdit.FileName.empty()) return;
  // A write under way would bring the file back after it is removed.
  WaitForAutosave();
  const std::string path = notebook_.NoteEdit.FileName;
  ReportingIoErrors([&] { RemoveRecovery(recovery_folder_, path); });
}

bool Workspace::EndSession() {
  copy_.active = false;
  bool kept = true;
  if (!recovery_folder_.empty() && ViewMode == GridView::kSection && note_modified_) {
    WaitForAutosave();
    try {
      WriteRecovery(recovery_folder_, RecoveryOfSection());
    } catch (const IoError&) {
      kept = false;  // nobody is there to be told
    }
  }
  const bool options = SaveOptions();
  return kept && options;
}

bool Workspace::OfferRecovery() {
  if (recovery_folder_.empty() || running_) return false;
  RemoveStaleRecoveryWrites(recovery_folder_);
  for (const std::string& name : RecoveryFileNames(recovery_folder_)) {
    // What a restore cut short left beside it.
    ::unlink((recovery_folder_ + name + kRecoveryImageSuffix).c_str());
    std::optional<RecoveryFile> r;
    try {
      r = DecodeRecovery(ReadWholeFile(recovery_folder_ + name));
    } catch (const IoError&) {
    }
    // Another folder's sections wait for a start in that folder.
    if (!r || FolderOf(r->section_path) != data_.ProgramFolder) continue;
    const std::string title = r->title.empty() ? FileNameOf(r->section_path) : r->title;
    const MessageResult answer = messenger_.ShowMessage(
        RestoreQuestion(Cp1251ToUtf8(title), r->section_path, r->saved_at), kCaptionWarning,
        MessageKind::kWarning, kButtonYes | kButtonNo | kButtonCancel);
    if (answer == kResultNo) {
      ReportingIoErrors([&] { RemoveRecovery(recovery_folder_, r->section_path); });
      continue;
    }
    if (answer != kResultYes) continue;
    if (ViewMode == GridView::kResults) N9Click();
    if (ViewMode == GridView::kSection) {
      // A section of this run is open (it cannot be modified: the program has just started).
      if (note_modified_) return false;
      OpenChoose();
    }
    const std::string image = recovery_folder_ + name + kRecoveryImageSuffix;
    section_title_ = title;
    ShowTitles(true);
    SetRunning(true);
    SetView(GridView::kSection);
    const bool restored = ReportingIoErrors([&] {
      ReplaceFileContents(image, r->image, 0600);
      try {
        notebook_.OpenRecoveredSection(engine_, image, r->section_path, r->kind);
        note_modified_ = true;
      } catch (...) {
        ::unlink(image.c_str());
        throw;
      }
      ::unlink(image.c_str());
    });
    SetRunning(false);
    if (!restored) {
      OpenChoose();
      return false;
    }
    watch_.RememberAs(r->section_path, r->opened);
    // No change of this run leads back to the file.
    ForgetChanges(false);
    Notify([](WorkspaceObserver& o) { o.ModifiedChanged(true); });
    Notify([this](WorkspaceObserver& o) { o.SectionOpened(section_title_); });
    return true;
  }
  return false;
}

}  // namespace abonix
