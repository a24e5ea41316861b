// The workspace's state, start-up, search, settings and what the console acts on. The commands
// that change the rows and the notebook's are in workspace_rows.cpp.

#include "workspace/workspace.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "search/side_indexes.h"
#include "text/cp1251.h"
#include "text/file_io.h"
#include "text/io_error.h"
#include "text/messenger.h"
#include "workspace/data_folder.h"
#include "workspace/settings_file.h"

namespace abonix {

// Builds everything through the port-less constructor and attaches the port only afterwards, so
// port_ is still null while the members are built.
Workspace::Workspace(std::string folder, WindowPort& port, Messenger& messenger)
    : Workspace(std::move(folder), messenger) {
  port_ = &port;
}

// data_ and messenger_ are declared before engine_ and notebook_, so the members handed to them
// are already built; notebook_ gets folder here, before the body moves it into ProgramFolder.
Workspace::Workspace(std::string folder, Messenger& messenger)
    : messenger_(messenger),
      engine_(data_.PhoneData, data_.StreetTable, data_.Buffer, *this, messenger),
      notebook_(folder, data_.Buffer, messenger) {
  data_.ProgramFolder = std::move(folder);
  // getenv gives null when XDG_CONFIG_HOME is unset; that pointer goes to PreferencesPath as it
  // is.
  preferences_file_ = PreferencesPath(data_.ProgramFolder, DataHomeFromEnvironment(),
                                      std::getenv("XDG_CONFIG_HOME"), kPreferencesFileName);
  data_.PhoneData.InitFormats();
  InitCommandShell(CommandShell);
  // The rows keep one bool per column for sorting; any non-zero setting counts as true, as
  // SetSettings also copies it.
  for (int c = 0; c < kGridColumns; ++c)
    rows_.SortAsNumber[static_cast<std::size_t>(c)] = settings_.SortAsNumber[c] != 0;
  // The grid starts with the row count it has after being cleared.
  rows_.SetRowCount(kClearedGridRows);
}

// The search thread writes into the rows and calls this object as its sink, so it is stopped
// before any member is destroyed; a background recovery write is then waited for.
Workspace::~Workspace() {
  StopSearchThread();
  WaitForAutosave();
}

void Workspace::UseSideIndexes(const std::string& cache_folder) {
  // The engine keeps only a raw pointer; indexes_ is declared before engine_, so it is destroyed
  // after the engine.
  indexes_ = std::make_unique<SideIndexes>(cache_folder, SideIndexes::Building::kInBackground);
  engine_.Indexes = indexes_.get();
}

void Workspace::AddObserver(WorkspaceObserver& observer) {
  // Nothing stops one observer being added twice; it would then hear each change twice.
  observers_.push_back(&observer);
}

void Workspace::RemoveObserver(WorkspaceObserver& observer) {
  // std::erase removes every copy of the pointer, so one call undoes any number of adds.
  std::erase(observers_, &observer);
}

void Workspace::SetView(GridView view) {
  // Setting the view it already has keeps the changes kept and tells nothing.
  if (ViewMode == view) return;
  ViewMode = view;
  // The changes kept were made to other rows.
  ForgetChanges();
  Notify([view](WorkspaceObserver& o) { o.ViewChanged(view); });
}

void Workspace::SetRunning(bool running) {
  running_ = running;
  // Observers hear this even when the flag did not change.
  Notify([running](WorkspaceObserver& o) { o.RunningChanged(running); });
}

void Workspace::TellModified(bool before) {
  // The caller reads NoteModified() before changing it and passes that value here; observers hear
  // only a real change, e.g. false before and false now tells nothing.
  const bool now = note_modified_;
  if (now != before) Notify([now](WorkspaceObserver& o) { o.ModifiedChanged(now); });
}

bool Workspace::ReportingIoErrors(const std::function<void()>& command) {
  // Only IoError is caught and shown; any other exception passes through to the caller.
  try {
    command();
    return true;
  } catch (const IoError& e) {
    messenger_.ShowError(e.what());
    return false;
  }
}

CommandStates Workspace::States() const {
  CommandStateInput input;
  input.view = ViewMode;
  input.databases = DatabaseTogglesOf(data_.PhoneData);
  input.section_title = Cp1251ToUtf8(section_title_);
  // While a search runs, or in the section list, the undo and redo names stay empty.
  if (!running_ && ViewMode != GridView::kSections) {
    if (const RowChange* c = undo_.NextUndo()) input.undo_name = c->Name();
    if (const RowChange* c = undo_.NextRedo()) input.redo_name = c->Name();
  }
  return CommandStatesFor(input);
}

// --- start-up ---

void Workspace::LoadCatalogue() {
  // Saves killed half way in an earlier run left their new files beside the old ones.
  for (const std::string& name : RemoveStaleReplaceFiles(data_.ProgramFolder))
    messenger_.Log("Удален временный файл прерванного сохранения - " + name);
  LoadCatalogueLogged(data_, messenger_);
  // Taken from the catalogue just loaded, so the copy targets follow its databases.
  copy_targets_ = NotebookCopyTargets(data_.PhoneData);
}

void Workspace::LoadStreets() {
  LoadStreetsLogged(data_, messenger_);
}

void Workspace::LoadSettings() {
  LoadSettingsLogged(data_.ProgramFolder, *this, messenger_);
}

void Workspace::LoadPreferences() {
  try {
    // On a failed read preferences_ keeps what it held; observers are told in both cases.
    preferences_ = ReadPreferences(preferences_file_);
  } catch (const IoError& e) {
    messenger_.ShowError("Настройки программы не прочитаны: " + std::string(e.what()));
  }
  Notify([](WorkspaceObserver& o) { o.PreferencesChanged(); });
}

bool Workspace::SetPreferences(const Preferences& preferences) {
  // Stored and told before the write, so a failed write leaves the new choice in effect.
  preferences_ = preferences;
  Notify([](WorkspaceObserver& o) { o.PreferencesChanged(); });
  try {
    WritePreferences(preferences_file_, preferences_);
    return true;
  } catch (const IoError& e) {
    messenger_.ShowError("Настройки программы не сохранены: " + std::string(e.what()));
    return false;
  }
}

void Workspace::LoadCatalogueAgain() {
  ReportingIoErrors([this] { data_.PhoneData.LoadCatalogue(data_.ProgramFolder, messenger_); });
  // Observers hear this even when the load failed and the error was shown.
  Notify([](WorkspaceObserver& o) { o.CatalogueChanged(); });
}

// --- settings ---

namespace {

WindowSettings WindowSettingsOf(const WindowPort& port) {
  WindowSettings w;
  for (int c = 0; c < kGridColumns; ++c)
    w.GridColWidths[static_cast<std::size_t>(c)] = port.GridColWidth(c);
  w.GridRowHeight = port.GridRowHeight();
  w.State = port.State();
  w.Geometry = port.WindowGeometry();
  w.NormalBounds = port.NormalBounds();
  return w;
}

SettingsSnapshot SnapshotOf(const Settings& settings, const WindowPort& port, GridView view,
                            const TPhoneData& phone_data) {
  // The last field is true in the section list and in an open section, false only in the results.
  return {settings, WindowSettingsOf(port), DatabaseTogglesOf(phone_data),
          view != GridView::kResults};
}

}  // namespace

void Workspace::SetSettings(const Settings& settings) {
  settings_ = settings;
  for (int c = 0; c < kGridColumns; ++c)
    rows_.SortAsNumber[static_cast<std::size_t>(c)] = settings_.SortAsNumber[c] != 0;
  Notify([](WorkspaceObserver& o) { o.SettingsChanged(); });
}

std::string Workspace::SettingsText() const {
  // Reads the window through port_, so a port must be attached by now.
  return abonix::SettingsText(SnapshotOf(settings_, *port_, ViewMode, data_.PhoneData));
}

bool Workspace::SaveOptions() {
  return SaveSettingsOrTell(data_.ProgramFolder,
                            SnapshotOf(settings_, *port_, ViewMode, data_.PhoneData), messenger_);
}

ConsoleEnter Workspace::RunConsoleLine(std::string_view utf8) {
  return abonix::RunConsoleLine(utf8, *this, messenger_);
}

std::string Workspace::CompleteConsoleLine(std::string_view utf8) const {
  return abonix::CompleteConsoleLine(CommandShell, utf8);
}

void Workspace::RunSettingsCommand(const std::string& line) {
  RunCommand(Text255(line), *this, messenger_);
}

// --- CommandTarget ---

std::int32_t Workspace::GridColWidth(int column) const {
  // This and the other window methods below forward to port_ unchanged; none works before SetPort
  // or the constructor taking a port.
  return port_->GridColWidth(column);
}
void Workspace::SetGridColWidth(int column, std::int32_t width) {
  port_->SetGridColWidth(column, width);
}
std::int32_t Workspace::GridRowHeight() const {
  return port_->GridRowHeight();
}
void Workspace::SetGridRowHeight(std::int32_t height) {
  port_->SetGridRowHeight(height);
}
// The height argument is not used: observers read the height in force from the port themselves.
void Workspace::ShowGridRowHeight(std::int32_t) {
  // The options window shows the height in force, which the port gives.
  Notify([](WorkspaceObserver& o) { o.SettingsChanged(); });
}
WindowBounds Workspace::WindowGeometry() const {
  return port_->WindowGeometry();
}
void Workspace::SetWindowTop(std::int32_t top) {
  port_->SetWindowTop(top);
}
void Workspace::SetWindowLeft(std::int32_t left) {
  port_->SetWindowLeft(left);
}
void Workspace::SetWindowHeight(std::int32_t height) {
  port_->SetWindowHeight(height);
}
void Workspace::SetWindowWidth(std::int32_t width) {
  port_->SetWindowWidth(width);
}
void Workspace::SetWindowMaximized(bool maximized) {
  port_->SetWindowMaximized(maximized);
}
void Workspace::RunCreationSteps() {
  port_->RunCreationSteps();
}

bool Workspace::DatabaseEnabled(DatabaseKind kind) const {
  return abonix::DatabaseEnabled(data_.PhoneData, kind);
}

void Workspace::ToggleDatabase(DatabaseKind kind) {
  // Flips whatever the catalogue holds now, then tells observers which database changed.
  SetDatabaseEnabled(data_.PhoneData, kind, !DatabaseEnabled(kind));
  Notify([kind](WorkspaceObserver& o) { o.DatabaseToggled(kind); });
}

void Workspace::SwitchNotebookMode() {
  // The console's switch runs the same path as the menu item, prompt for unsaved changes included.
  N9Click();
}

void Workspace::SetMaxOutItem(std::int32_t count) {
  // Only stored; observers hear of it through ShowMaxOutItem.
  settings_.MaxOutItem = count;
}

void Workspace::ShowMaxOutItem(std::int32_t) {
  Notify([](WorkspaceObserver& o) { o.SettingsChanged(); });
}

bool Workspace::OptionTicked(OptionBox box) const {
  return abonix::OptionTicked(settings_, box);
}

void Workspace::SetOptionTicked(OptionBox box, bool ticked) {
  // Changed on a copy and passed through SetSettings, so the rows' sort flags and observers
  // follow.
  Settings changed = settings_;
  abonix::SetOptionTicked(changed, box, ticked);
  SetSettings(changed);
}

std::uint8_t Workspace::SortAsNumber(int column) const {
  return settings_.SortAsNumber[static_cast<std::size_t>(column)];
}

void Workspace::SetSortAsNumber(int column, std::uint8_t value) {
  // The grid keeps a flag: any non-zero value reads back as 1.
  const std::uint8_t flag = value != 0 ? 1 : 0;
  // E.g. a stored 1 with value 7 gives flag 1, equal, so nothing is stored or told.
  if (settings_.SortAsNumber[static_cast<std::size_t>(column)] == flag) return;
  Settings changed = settings_;
  changed.SortAsNumber[static_cast<std::size_t>(column)] = flag;
  SetSettings(changed);
}

// --- ResultSink: the engine's rows go into the grid's rows ---

int Workspace::VisibleRowCount() const {
  return port_->VisibleRowCount();
}

void Workspace::SetRowCount(int rows) {
  // Row 0 holds the titles, so a count below 1 becomes 1.
  rows = std::max(rows, 1);
  const int old = rows_.RowCount();
  // E.g. 30 rows asked as 40: observers hear rows 30 to 39 about to be inserted; asked as 10: rows
  // 10 to 29 about to be removed; an equal count tells nothing.
  if (rows > old) {
    Notify([&](WorkspaceObserver& o) { o.RowsAboutToBeInserted(old, rows - 1); });
    rows_.SetRowCount(rows);
    Notify([](WorkspaceObserver& o) { o.RowsInserted(); });
  } else if (rows < old) {
    Notify([&](WorkspaceObserver& o) { o.RowsAboutToBeRemoved(rows, old - 1); });
    rows_.SetRowCount(rows);
    Notify([](WorkspaceObserver& o) { o.RowsRemoved(); });
  }
}

int Workspace::RowCount() const {
  return rows_.RowCount();
}

void Workspace::SetRow(int row, const ResultRow& cells) {
  // Row 0, the titles, and rows past the end are ignored without a word.
  if (row < 1 || row >= rows_.RowCount()) return;
  rows_.SetRow(row, cells);
  // Each Notify also raises changes_, so an autosave copy being taken begins again.
  Notify([row](WorkspaceObserver& o) { o.CellsChanged(0, row, kGridColumns - 1, row); });
}

void Workspace::SetStoredRecord(int row, std::string_view bytes, std::uint8_t format) {
  // No range check and no notification here; the row shown changes only through SetRow.
  rows_.SetStoredRecord(row, bytes, format);
}

void Workspace::ShowFoundCount(int found, bool refresh_grid) {
  Notify([&](WorkspaceObserver& o) { o.FoundCountChanged(found, refresh_grid); });
}

void Workspace::ShowStatus(const std::string& text) {
  // Search status always goes to status panel 0.
  Notify([&](WorkspaceObserver& o) { o.StatusText(0, text); });
}

void Workspace::ShowProgressBar(bool visible) {
  Notify([visible](WorkspaceObserver& o) { o.ProgressBarShown(visible); });
}

void Workspace::ShowProgress(int percent) {
  Notify([percent](WorkspaceObserver& o) { o.ProgressChanged(percent); });
}

void Workspace::FocusResults() {
  Notify([](WorkspaceObserver& o) { o.FocusResults(); });
}

}  // namespace abonix
