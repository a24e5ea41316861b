#pragma once
// The main window `Form1`: tool bar, result grid, search panel and status bar, with the menus.
// It keeps no state of the program's own: each command runs the workspace's, and the window
// redraws from what the workspace tells it, with UpdateCommandStates() setting every action from
// the workspace's state. The commands are grouped by what they work on, each group its own
// class: MainCommands (the tool bar and menus), SearchCommands, RowCommands, DialogCommands (the
// windows this one opens), ExchangeCommands; SessionKeeper keeps the session. The window itself
// switches between the directory and the notebook, takes Enter and closing, and redraws
// (main_window_notebook.cpp, main_window_port.cpp).

#include <QElapsedTimer>
#include <QMainWindow>

#include "workspace/owner_thread.h"
#include "workspace/workspace.h"

class QPushButton;

namespace abonix {

class DialogCommands;
class ExchangeCommands;
class GridModel;
class MainCommands;
class MainWindowGeometry;
class Messenger;
class ResultGrid;
class RowCommands;
class SearchCommands;
class SearchPanelWidget;
class SessionKeeper;
class StatusBar;

class MainWindow : public QMainWindow, private OwnerThread, private WorkspaceObserver {
  Q_OBJECT
 public:
  // The window works on ws and speaks to the user through messenger; both outlive it. Its
  // geometry is the workspace's window port from here on.
  MainWindow(Workspace& ws, Messenger& messenger, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The copy targets of the grid's pop-up menu and the save dialog's folder, once the catalogue
  // is loaded.
  void ShowCatalogue();
  // Start-up's last word: the window takes input, the user can type a surname at once.
  void StartWorking();

  ResultGrid* Grid() const { return StringGrid1; }
  SearchPanelWidget* Panel() const { return Panel1; }
  StatusBar* Status() const { return StatusBar1; }
  // The windows this one opens, and their answers.
  DialogCommands* Dialogs() const { return dialogs_; }
  ExchangeCommands* Exchange() const { return exchange_; }
  SessionKeeper* Session() const { return session_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The actions call the handlers, private ones among them.
  friend class MainCommands;
  // --- the window's own commands (main_window_notebook.cpp) ---
  void Button4Click();  // Enter
  void Button2Click();  // exit
  void N9Click();       // directory <-> notebook
  // Opens the section of section list row.
  void ChooseNoteFile(int row);
  void SpeedButton14Click();  // back to the section list
  void SpeedButton5Click();   // save the open section (in the results: save as)
  // From the results or an open section to the section list, asking to save on the way.
  void ToSectionList();

  // --- OwnerThread (main_window_port.cpp): a search's thread reaches this one ---
  void Post(std::function<void()> task, When when) override;
  void RunPosted(const std::function<void()>& task);

  // --- WorkspaceObserver (main_window_port.cpp) ---
  void ViewChanged(GridView view) override;
  void PreferencesChanged() override;
  void SectionOpened(const std::string& title) override;
  void SectionRenamed(const std::string& title) override;
  void DatabaseToggled(DatabaseKind kind) override;
  void CatalogueChanged() override;
  void SettingsChanged() override;
  void ModesChanged(const std::array<int, 6>& modes) override;
  void ChangesChanged() override;
  void StatusText(int panel, const std::string& text) override;
  void FoundCountChanged(int found, bool refresh_grid) override;
  void ProgressBarShown(bool visible) override;
  void ProgressChanged(int percent) override;
  void FocusResults() override;

  // Creation steps: city lists, mode lists, caption, width, row height, status panels. Start-up
  // runs them once; so may a settings command later.
  void FormCreate();
  // A command that must not run while a search fills the grid.
  bool Idle() const { return !ws_.SearchRunning(); }
  // Lets waiting events through while a section loads, a few dozen times a second at most.
  void KeepResponsive();
  // What the grid shows is measured again (rows asked for while a section loads).
  void MeasureGrid();

  Workspace& ws_;
  Messenger& messenger_;

  GridModel* model_ = nullptr;
  MainCommands* commands_ = nullptr;
  SearchCommands* search_ = nullptr;
  RowCommands* rows_ = nullptr;
  DialogCommands* dialogs_ = nullptr;
  ExchangeCommands* exchange_ = nullptr;
  SessionKeeper* session_ = nullptr;
  MainWindowGeometry* geometry_ = nullptr;
  ResultGrid* StringGrid1 = nullptr;
  SearchPanelWidget* Panel1 = nullptr;
  StatusBar* StatusBar1 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* Button5 = nullptr;

  // Rows the grid shows, asked for every row a section's loading writes: measured when the
  // loading or a search starts and again whenever events (a resize among them) have been let
  // through.
  int visible_rows_ = 0;
  QElapsedTimer since_events_;
  // Since the last hand-over of a search's rows.
  QElapsedTimer since_delivery_;
  // A section loads, in the handler that opened it (a search runs on its own thread).
  bool loading_section_ = false;
  bool close_after_search_ = false;
};

}  // namespace abonix
