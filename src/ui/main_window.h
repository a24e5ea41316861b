#pragma once
// The main window `Form1`: tool bar, result grid, search panel and status bar, with the menus.
// It keeps no state of the program's own: each handler runs the workspace's command, and the
// window redraws from what the workspace tells it, with UpdateCommandStates() setting every
// action from the workspace's state. The tool bar and menus are MainCommands', which calls the
// handlers here. Handlers carry the names of the controls and events they serve; their bodies
// live in files by theme: main_window_search.cpp (the search and the database toggles),
// main_window_grid.cpp (grid commands and the windows they open), main_window_notebook.cpp
// (notebook mode and saving), main_window_note_edit.cpp (the commands that change the rows),
// main_window_port.cpp (what the window hears from the workspace) and main_window_header.cpp.
// The exchange commands are ExchangeCommands', the session's end and the autosave SessionKeeper's.

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <memory>

#include "workspace/owner_thread.h"
#include "workspace/workspace.h"

class QFileDialog;
class QPushButton;

namespace abonix {

class AddRecordDialog;
class CreateDirDialog;
class ExchangeCommands;
class GoToRowDialog;
class GridModel;
class HeaderEditor;
class MainCommands;
class MainWindowGeometry;
class Messenger;
class OptionsWindow;
class ResultGrid;
class SearchPanelWidget;
class SessionKeeper;
class StatisticsWindow;
class SearchInputGuard;
class StatusBar;

class MainWindow : public QMainWindow, private OwnerThread, private WorkspaceObserver {
  Q_OBJECT
 public:
  // The window works on ws and speaks to the user through messenger; both outlive it. Its
  // geometry is the workspace's window port from here on.
  MainWindow(Workspace& ws, Messenger& messenger, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The windows this one opens; created after it, in start-up order.
  struct Secondary {
    OptionsWindow* FOptions = nullptr;
    StatisticsWindow* Form5 = nullptr;
    GoToRowDialog* FGoToStr = nullptr;
    HeaderEditor* Form9 = nullptr;
    AddRecordDialog* Form7 = nullptr;
    CreateDirDialog* FCreateDir = nullptr;
  };
  void SetSecondaryWindows(const Secondary& windows);

  // The copy targets of the grid's pop-up menu and the save dialog's folder, once the catalogue
  // is loaded.
  void ShowCatalogue();
  // Start-up's last word: the window takes input, the user can type a surname at once.
  void StartWorking();

  // --- the answers of the windows this one opens ---
  // The save dialog's answer: saves the grid under name in the layout of type.
  void SaveGridAs(const std::string& name, SaveType type);
  // The create dialog's "&Добавить".
  void CreateSection(const QString& name, const QString& title, bool packed);
  // The add-record dialog's "&Добавить", fields top to bottom.
  void AddRecord(const std::array<QString, 7>& fields);
  // The open dialog's answer: opens the header of path (full path) in the editor; this window
  // stays disabled while it is up.
  void OpenHeader(const std::string& path);
  // The go-to-row dialog's answer: row becomes the first one shown below the titles.
  void GoToRow(int row);
  // A secondary window closed: this one takes input again, the keys where they were.
  void EnableAfterDialog();

  ResultGrid* Grid() const { return StringGrid1; }
  SearchPanelWidget* Panel() const { return Panel1; }
  StatusBar* Status() const { return StatusBar1; }
  ExchangeCommands* Exchange() const { return exchange_; }
  SessionKeeper* Session() const { return session_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // --- the commands of the menus, tool bar and keys (MainCommands calls them) ---
  void Button1Click();  // start a search
  void Button3Click();  // clear the panel; stops a running search
  void Button4Click();  // Enter
  void Button2Click();  // exit
  // Shows the rows of what the user probably meant, when a search found nothing.
  void ShowSimilarClick();
  // Turns showing the rows of something similar at once, instead of the message, on or off.
  void ShowSimilarAtOnceClick();
  void N9Click();  // directory <-> notebook
  // Opens the section of section list row.
  void ChooseNoteFile(int row);
  void SpeedButton14Click();  // back to the section list
  void SpeedButton5Click();   // save the open section (in the results: save as)
  void N57Click();            // save as
  void N58Click();            // create a section
  void N8Click();             // add a record (or a section, in the section list)
  void N31Click();            // delete rows, or sections
  void SpeedButton17Click();  // paste
  // Copies the selected rows into the notebook of copy target index (0 for NF1).
  void NF1Click(int index);
  void N35Click();  // clear the selected cells
  void N29Click();  // clear the grid
  // Takes the newest change of the rows back, or does again the one taken back last.
  void UndoClick();
  void RedoClick();
  void N7Click();   // statistics
  void N36Click();  // go to row
  // Chooses a database file in OpenDialog1 and opens its header in the editor.
  void SpeedButton13Click();

  // --- OwnerThread (main_window_port.cpp): a search's thread reaches this one ---
  void Post(std::function<void()> task, When when) override;
  void RunPosted(const std::function<void()>& task);

  // --- WorkspaceObserver (main_window_port.cpp) ---
  void ViewChanged(GridView view) override;
  void RunningChanged(bool running) override;
  void PreferencesChanged() override;
  void SectionOpened(const std::string& title) override;
  void SectionRenamed(const std::string& title) override;
  void DatabaseToggled(DatabaseKind kind) override;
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
  // The actions call the handlers, private ones among them.
  friend class MainCommands;
  // A secondary window opens: this one takes no input until EnableAfterDialog.
  void DisableForDialog();
  // Opens dialog centred over the screen, this window disabled until it closes.
  void ShowOver(QWidget& dialog);
  // A command that must not run while a search fills the grid.
  bool Idle() const { return !ws_.SearchRunning(); }
  // The section list as the grid shows it after a command built it: first row chosen, keys to it.
  void ShowSectionList();
  // Changes many rows at once through the workspace, keeping the view where it was.
  void KeepingView(const std::function<void()>& change);
  // Adds rows to the open section through change (true when it did), keeping the view where it
  // was and then scrolling so that the last row is the last one shown.
  void AddingRows(const std::function<bool()>& change);
  // Search as you type: a change of a panel box stops the running search and starts a new one
  // once the boxes have rested for a moment.
  void PanelEdited();
  void TypedSearch();
  // The menu item of search as you type, on or off.
  void SearchAsYouTypeClick();
  // Lets waiting events through while a section loads, a few dozen times a second at most.
  void KeepResponsive();
  // After the workspace read the catalogue again.
  void CatalogueReloaded();
  void BeginSort(int column);
  // The sort menu items, by grid column.
  void N21Click();
  void N22Click();
  void N23Click();
  void N24Click();
  void N25Click();
  void N41Click();
  void N42Click();
  void N10Click();  // copy
  void N12Click();  // vertical block
  void N13Click();  // select all
  // The database toggles: notebooks, home telephones, pagers, organizations.
  void SpeedButton1Click();
  void SpeedButton3Click();
  void SpeedButton2Click();
  void SpeedButton4Click();
  // The options window on its settings, help and about pages.
  void ShowSettingsPage();
  void ShowHelpPage();
  void ShowAboutPage();

  Workspace& ws_;
  Messenger& messenger_;
  Secondary windows_;

  GridModel* model_ = nullptr;
  MainCommands* commands_ = nullptr;
  MainWindowGeometry* geometry_ = nullptr;
  ResultGrid* StringGrid1 = nullptr;
  SearchPanelWidget* Panel1 = nullptr;
  StatusBar* StatusBar1 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* Button5 = nullptr;
  QFileDialog* OpenDialog1 = nullptr;
  QFileDialog* SaveDialog1 = nullptr;
  ExchangeCommands* exchange_ = nullptr;
  SessionKeeper* session_ = nullptr;

  // Rows the grid shows, asked for every row a section's loading writes: measured when the
  // loading or a search starts and again whenever events (a resize among them) have been let
  // through.
  int visible_rows_ = 0;
  QElapsedTimer since_events_;
  // Since the last hand-over of a search's rows.
  QElapsedTimer since_delivery_;
  QPointer<QWidget> focus_before_dialog_;
  // A section loads, in the handler that opened it (a search runs on its own thread).
  bool loading_section_ = false;
  bool close_after_search_ = false;
  // While a search fills the grid: commands wait, Esc and the stop buttons stop it.
  std::unique_ptr<SearchInputGuard> search_guard_;
  // Runs the typed search once the panel's boxes have rested.
  QTimer typing_timer_;
  // The clear command ran while a search was filling the grid.
  bool cleared_during_search_ = false;
};

}  // namespace abonix
