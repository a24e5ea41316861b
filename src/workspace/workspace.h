#pragma once
// The program's working state and its commands, without any widget: the settings, the catalogue
// and street table, the grid's rows and what they show (ViewMode), the open notebook section and
// its modified flag (NoteModified), the search engine and whether a search runs. The windows
// call its commands and redraw from what its observers hear; the console and Phone.cfg act on it
// as their CommandTarget, reaching the window's geometry through a WindowPort.
//
// Commands keep the names of the handlers they serve: Button1Click (search), Button3Click (stop),
// N9Click (directory <-> notebook), OpenChoose (the section list), ChooseNoteFile (open a
// section), SpeedButton14Click (back to the list), AskSaveNotebook (the unsaved-changes prompt),
// SpeedButton5Click (save), SaveGridAs (N57's answer), CreateSection (N58's dialog), AddRecord
// (Form7's answer), N31Click (delete rows or sections), SpeedButton17Click (paste), NF1Click
// (copy rows into a notebook), N35Click (clear cells), N29Click (clear the grid), BeginSort
// (N21 ... N42 and the column titles), SaveOptions (Phone.cfg at closing).

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "notebook/note_rows.h"
#include "notebook/notebook.h"
#include "search/grid_rows.h"
#include "search/result_sink.h"
#include "search/search_engine.h"
#include "workspace/command_shell.h"
#include "workspace/command_states.h"
#include "workspace/command_target.h"
#include "workspace/exchange_files.h"
#include "workspace/file_stamp.h"
#include "workspace/grid_view.h"
#include "workspace/loading.h"
#include "workspace/owner_thread.h"
#include "workspace/preferences.h"
#include "workspace/program_data.h"
#include "workspace/recovery.h"
#include "workspace/search_handoff.h"
#include "workspace/settings.h"
#include "workspace/undo_stack.h"
#include "workspace/window_port.h"
#include "workspace/workspace_observer.h"

namespace abonix {

class Messenger;
class SideIndexes;

class Workspace : public CommandTarget, private ResultSink {
 public:
  // folder is the program folder, ending in "/". port and messenger outlive the workspace.
  Workspace(std::string folder, WindowPort& port, Messenger& messenger);
  // The program's workspace: the main window attaches itself as the port once it is built, and
  // nothing reaches the port before.
  Workspace(std::string folder, Messenger& messenger);
  ~Workspace() override;
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  // Observers hear every change once; they outlive the workspace or are removed before.
  void AddObserver(WorkspaceObserver& observer);
  void RemoveObserver(WorkspaceObserver& observer);
  // Moves a file into the desktop's trash; gives false where there is none for it. Without one,
  // deleted sections are gone for good.
  void SetTrash(std::function<bool(const std::string& path)> trash) { trash_ = std::move(trash); }
  // The window whose geometry and grid the settings act on.
  void SetPort(WindowPort& port) { port_ = &port; }
  // Where a search running on its own thread hands over what it finds. Without one, Button1Click
  // waits for its search and has shown all of it when it returns. Null: none from now on.
  void SetOwnerThread(OwnerThread* owner) {
    owner_ = owner;
    delivery_waiting_ = false;
  }

  // --- start-up (the loading steps, each logged) ---
  void LoadCatalogue();  // the catalogue and the copy targets; raises IoError
  void LoadStreets();    // raises IoError
  void LoadSettings();   // runs Phone.cfg; raises IoError
  // The program's own settings file; one that cannot be read is told, the defaults stay.
  void LoadPreferences();

  // --- state ---
  ProgramData& Data() { return data_; }
  const ProgramData& Data() const { return data_; }
  const Settings& GetSettings() const { return settings_; }
  // The options window's boxes and fields write here; the rows' sort follows SortAsNumber.
  void SetSettings(const Settings& settings);
  const Preferences& GetPreferences() const { return preferences_; }
  // Takes and stores the program's own settings; a failed write is told (false), the choice
  // stays in effect for this run.
  bool SetPreferences(const Preferences& preferences);
  const std::string& PreferencesFile() const { return preferences_file_; }
  const GridRows& Rows() const { return rows_; }
  GridView View() const { return ViewMode; }
  bool NoteModified() const { return note_modified_; }
  bool SearchRunning() const { return running_; }
  const std::vector<CopyTarget>& CopyTargets() const { return copy_targets_; }
  const SearchEngine& Engine() const { return engine_; }
  // What a search writes the rows into (the engine, and tests that show rows as a search does).
  ResultSink& SearchSink() { return *this; }
  // Esc while a search runs: it stops at its next record and hands over how it ended.
  void RequestStop() { engine_.StopSearch = true; }
  // Searches of the home telephone databases read their side indexes, kept in cache_folder
  // (ending in "/") and each built in the background the first time a search could use it; until
  // then, and without this call, they scan.
  void UseSideIndexes(const std::string& cache_folder);
  // The open section's title (Windows-1251).
  std::string SectionTitle() const { return section_title_; }
  CommandStates States() const;

  // --- search ---
  // A search with the panel's texts; the settings give the switches and the cap. Only in the
  // result view. It runs on a thread of its own: rows, counts, status and messages reach the
  // observers and the messenger on the owner's thread as DeliverSearch shows them. A search still
  // running is stopped first and what it had not handed over is dropped. A failed read ends it
  // with the rows found before and the system's text told. typed: started by typing, not by the
  // user's asking; "Абонент не найден." and the cap then go to the status bar, not into a message,
  // and the focus stays where it is. Gives whether it started.
  bool Button1Click(SearchPanel panel, bool typed = false);
  // Esc: stops a running search (the window clears the panel's texts). Only in the result view.
  bool Button3Click();
  // Shows what the running search handed over since the last call (on the owner's thread).
  void DeliverSearch();
  // Waits until the running search has ended and shows all it handed over.
  void FinishSearch();
  // Closing: stops the running search and waits for its thread; what it had not handed over is
  // dropped, and the search ends as one that was stopped.
  void CancelSearch();

  // --- notebook mode ---
  // Directory <-> notebook; asks first when the open section is modified.
  void N9Click();
  // The grid shows the section list.
  void OpenChoose();
  // Opens the section of section list row; gives whether it opened (else the list is shown).
  bool ChooseNoteFile(int row);
  // Back to the section list; asks first when the section is modified.
  void SpeedButton14Click();
  // What the unsaved-changes prompt was shown for, done again once it is answered.
  enum class NoteAction { kExit, kSwitch, kBack };
  // The prompt: "Да" saves, "Нет" drops the changes, "Отмена" keeps them. Gives whether the
  // action may go on (kSwitch and kBack are done here; kExit is the window's to do). A failed
  // save is told and keeps the changes.
  bool AskSaveNotebook(NoteAction action);
  // Every command that changes the rows or cells: an open section is then modified.
  void MarkNoteModified();
  // What the save button does.
  enum class SaveRequest { kNothing, kSaved, kNotSaved, kAskName };
  // In a section: saved in place; in the results: the window asks for a name (SaveGridAs).
  SaveRequest SpeedButton5Click();
  // Saves the rows under name in the layout of type, then loads the catalogue again. Gives
  // whether it was written.
  bool SaveGridAs(const std::string& name, SaveType type);
  // "&Добавить" of the create dialog: a new empty section; the list is shown again. Gives
  // whether it was created (else the dialog stays up).
  bool CreateSection(const std::string& name, const Text255& title, bool packed);

  // --- the rows ---
  // The add-record dialog's answer: a row of the open section, else a record added to My.Phn.
  // Gives whether it was added.
  bool AddRecord(const NoteRecord& record);
  // Deletes rows top to bottom, or in the section list the sections' files (after asking).
  // Gives whether the rows changed (the list is then built anew).
  bool N31Click(int top, int bottom);
  // Pastes clipboard text (Windows-1251) below the last row; nothing in the section list or
  // for an empty text.
  PasteResult SpeedButton17Click(std::string_view text);
  // Copies rows top to bottom into the notebook of copy target index.
  bool NF1Click(int index, int top, int bottom);
  // Empties the cells of columns left to right, rows top to bottom.
  void N35Click(int left, int top, int right, int bottom);
  // Clears the grid to its 30 empty rows.
  void N29Click();
  // A cell the user edited (Windows-1251).
  void SetCell(int col, int row, std::string_view text);
  // Sorts the data rows by column (0: the order they were written in).
  void BeginSort(int column);

  // --- taking changes back ---
  // Every command above that changes the rows of the results or of the open section is one
  // change: Undo takes the newest back, Redo does again the one taken back last. The open
  // section is modified exactly when its rows differ from the point its file was read or saved
  // at. Opening a section, the section list, switching views and a new search forget them.
  // Gives whether a change was taken back (done again).
  bool Undo();
  bool Redo();
  const UndoStack& Changes() const { return undo_; }

  // --- what the user probably meant ---
  // The last search found nothing, but one of its similar readings finds rows: that offer,
  // shown in the status bar (or its rows at once, when the preferences say so).
  const std::optional<SimilarOffer>& Similar() const { return similar_; }
  // Searches for the offer's rows (Ctrl+Enter, a click on the offer), its line kept in the
  // status bar; false when there is none.
  bool ShowSimilar();

  // --- the open section's file and its recovery ---
  // The main window is active again: when the open section has no changes of its own and its
  // file was changed by another program, offers to read it again.
  void WindowActivated();
  // Where the recovery files go (ending in "/"); none are written or offered without one.
  void SetRecoveryFolder(std::string folder) { recovery_folder_ = std::move(folder); }
  const std::string& RecoveryFolder() const { return recovery_folder_; }
  // The open section's recovery file, when it has unsaved changes: a copy of its rows is taken
  // in steps (AutosaveStep), so that the window never waits long, and written in the background.
  // Gives whether a copy was begun (not while one is taken or written).
  bool Autosave();
  // Copies up to rows more rows; once all are copied, the write begins. A change of the rows
  // meanwhile begins the copy again. Gives whether steps are left.
  bool AutosaveStep(int rows);
  // Waits until a background write has ended; gives whether the last one failed.
  bool WaitForAutosave();
  // The program ends without asking (a signal, the desktop session's end): a modified section
  // goes to its recovery file now, then Phone.cfg is written. Gives whether nothing was lost.
  bool EndSession();
  // At start: for each recovery file of a section of this folder, asks whether to restore it;
  // "Да" opens the section with the recovered rows, modified, "Нет" removes the file, "Отмена"
  // keeps it for the next start. Gives whether a section was restored.
  bool OfferRecovery();
  // --- exchange ---
  // Writes the data rows (top to bottom when choice.selected_only) to path in the chosen format,
  // the file replaced only once it is whole. In the results and an open section only. Gives
  // whether it was written; a failure is told.
  bool ExportRows(const std::string& path, const ExportChoice& choice, int top, int bottom);
  // The file at path read for an import; a file that cannot be read gives its error (the
  // system's text for a failed read), nothing is told.
  ImportFile ReadImportFile(const std::string& path) const;
  // Where an import goes: below the rows of the open section, else into a new section.
  bool ImportsIntoOpenSection() const { return ViewMode == GridView::kSection; }
  // Where an import of the file at path goes, as the preview says it (UTF-8).
  std::string ImportTargetText(const std::string& path) const;
  // Imports the records of file, read from path (RecordsOf: a CSV file as its mapping says), as
  // one change. A file that could not be
  // read is told and nothing is imported; records refused are listed first, and the rest are
  // imported only when the user says so. In an open section the records become rows below its
  // rows (the section is then modified); elsewhere they are written whole into a new section
  // named after the file (FreeSectionName), which is then opened. Gives whether anything was
  // imported.
  bool ImportRecords(const ImportFile& file, const std::string& path);

  // The title of the grid printed now: the last search's conditions, or the open section.
  std::string PrintTitle() const;

  // --- settings ---
  // The text Phone.cfg gets now.
  std::string SettingsText() const;
  // Writes Phone.cfg; a failure is told. False when the settings were not saved.
  bool SaveOptions();
  // The console's Enter.
  ConsoleEnter RunConsoleLine(std::string_view utf8);
  // The console's F1: the line with its command word completed (UTF-8).
  std::string CompleteConsoleLine(std::string_view utf8) const;
  // A settings command run quietly, as the options window's fields run theirs (Windows-1251).
  void RunSettingsCommand(const std::string& line);
  // The catalogue read again (after a save, a new or deleted section); a failure is told.
  void LoadCatalogueAgain();

  // --- CommandTarget: what console commands and Phone.cfg act on ---
  std::int32_t GridColWidth(int column) const override;
  void SetGridColWidth(int column, std::int32_t width) override;
  std::int32_t GridRowHeight() const override;
  void SetGridRowHeight(std::int32_t height) override;
  void ShowGridRowHeight(std::int32_t height) override;
  WindowBounds WindowGeometry() const override;
  void SetWindowTop(std::int32_t top) override;
  void SetWindowLeft(std::int32_t left) override;
  void SetWindowHeight(std::int32_t height) override;
  void SetWindowWidth(std::int32_t width) override;
  void SetWindowMaximized(bool maximized) override;
  void RunCreationSteps() override;
  bool DatabaseEnabled(DatabaseKind kind) const override;
  void ToggleDatabase(DatabaseKind kind) override;
  void SwitchNotebookMode() override;
  void SetMaxOutItem(std::int32_t count) override;
  void ShowMaxOutItem(std::int32_t count) override;
  bool OptionTicked(OptionBox box) const override;
  void SetOptionTicked(OptionBox box, bool ticked) override;
  std::uint8_t SortAsNumber(int column) const override;
  void SetSortAsNumber(int column, std::uint8_t value) override;

 private:
  // ResultSink: the engine writes into the rows.
  int VisibleRowCount() const override;
  void SetRowCount(int rows) override;
  int RowCount() const override;
  void SetRow(int row, const ResultRow& cells) override;
  void SetStoredRecord(int row, std::string_view bytes, std::uint8_t format) override;
  void ShowFoundCount(int found, bool refresh_grid) override;
  void ShowStatus(const std::string& text) override;
  void ShowProgressBar(bool visible) override;
  void ShowProgress(int percent) override;
  void FocusResults() override;

  template <class F>
  void Notify(F&& f) {
    // Whatever is told may have changed the rows: a copy being taken starts again.
    ++changes_;
    for (WorkspaceObserver* o : observers_) f(*o);
  }
  // Row 0 := the record titles (true) or the section list's (false).
  void ShowTitles(bool records);
  void SetView(GridView view);
  void SetRunning(bool running);
  void ChangeRows(const std::function<void(GridRows&)>& change);
  // Tells ModifiedChanged when the flag differs from before.
  void TellModified(bool before);
  // A change just made to the rows, kept to be taken back; the open section is then modified.
  void Record(RowChange change);
  // The open section's flag := whether the rows are away from the clean point.
  void FollowCleanPoint();
  // In an open section, the count panel := its rows.
  void ShowSectionCount();
  // The changes kept are forgotten; clean: the rows are as their file holds them.
  void ForgetChanges(bool clean = true);
  // Undo and Redo: the change flipped, the windows told.
  bool FlipChange(bool undo);
  // Runs a command that reads or writes files; a failure is told with the system's text.
  bool ReportingIoErrors(const std::function<void()>& command);
  // Stops the search thread, waits for it and drops what it had not handed over.
  void StopSearchThread();
  // Asks the owner's thread to deliver what the search hands over (from the search's thread):
  // paced while rows stream in, at once when the search has ended.
  void PostDelivery(bool at_once);
  // One thing the search handed over, shown.
  void ShowHanded(SearchHandoff::Event& event, SearchHandoff::Taken& taken);
  // The search thread has ended: error is the system's text of a failed read, or empty.
  void EndSearch(const std::string& error, int found);
  // At a search's end: the offer of something similar made, or its rows shown at once.
  void EndSimilar();
  // The status panel of the offer (empty: none).
  void ShowSimilarLine(const std::string& text);
  // The open section saved in place, asking first when another program changed its file.
  bool SaveSectionInPlace();
  // The open section read again from its file; its changes are dropped.
  void ReloadSection();
  // The open section's file as read or written now (a read failure is told).
  void RememberSectionFile();
  // The recovery file of the open section built now (the rows as they are); without its image
  // when rows is false.
  RecoveryFile RecoveryOfSection(bool rows = true) const;
  void BeginAutosaveCopy(bool fixed);
  // The open section's recovery file goes (a save, or changes given up).
  void DropRecovery();
  // The section name the prompts and the caption use (UTF-8).
  std::string SectionName() const;

  ProgramData data_;
  WindowPort* port_ = nullptr;
  Messenger& messenger_;
  Settings settings_;
  Preferences preferences_;
  std::string preferences_file_;
  GridRows rows_;
  UndoStack undo_;
  std::unique_ptr<SideIndexes> indexes_;  // outlives the engine, which reads it
  SearchEngine engine_;
  Notebook notebook_;
  // `NoteModified`: the open section's rows differ from its file. Raised by a change of the rows
  // (or a restored recovery), set from the undo stack's clean point, cleared when the section is
  // read, saved, or its changes given up at the prompt.
  bool note_modified_ = false;
  TCommandShell CommandShell;
  std::vector<CopyTarget> copy_targets_;
  std::vector<WorkspaceObserver*> observers_;
  GridView ViewMode = GridView::kResults;
  std::string section_title_;
  bool running_ = false;

  // The search on its own thread: the engine writes into the hand-over, the owner's thread shows
  // what it takes from there.
  OwnerThread* owner_ = nullptr;
  SearchHandoff handoff_;
  std::thread search_thread_;
  // A paced delivery is posted and has not begun: it takes whatever is handed over until then,
  // so no second one is posted (each would post another as it took, and they would pile up).
  std::atomic<bool> delivery_waiting_ = false;
  // The running search was started by typing (see Button1Click).
  bool typed_search_ = false;
  // The message a typed search puts into the status bar at its end.
  std::string typed_note_;
  // DeliverSearch runs (a message it shows lets events through, and so another delivery).
  bool delivering_ = false;
  bool deliver_again_ = false;
  // Counts the searches started, so that a delivery knows when its search was replaced.
  unsigned search_number_ = 0;
  // What the search thread found the user probably meant (read once it has ended), the offer
  // made of it, the offer's line while its rows are searched for, and "Абонент не найден."
  // held back while the offer may still show its rows at once.
  std::optional<SimilarOffer> found_similar_;
  std::optional<SimilarOffer> similar_;
  std::string similar_line_;
  std::optional<SearchHandoff::Event> held_not_found_;
  SectionFileWatch watch_;
  bool asking_reload_ = false;
  std::string recovery_folder_;
  std::function<bool(const std::string& path)> trash_;
  std::thread autosave_;
  std::atomic<bool> autosave_failed_{false};
  std::atomic<bool> autosave_done_{true};
  // The copy an autosave takes step by step.
  struct AutosaveCopy {
    bool active = false;
    bool fixed = true;
    int next_row = 1;
    int restarts = 0;
    std::uint64_t changes = 0;
    RecoveryFile recovery;
  };
  AutosaveCopy copy_;
  std::uint64_t changes_ = 0;
  // The panel of the search whose rows the results show; searched_ false once they are cleared.
  SearchPanel last_search_;
  bool searched_ = false;
};

}  // namespace abonix
