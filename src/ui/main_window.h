#pragma once
// The main window `Form1`: tool bar, result grid, search panel and status bar, with the menus.
// It keeps no state of the program's own: each handler runs the workspace's command, and the
// window redraws from what the workspace tells it, with UpdateCommandStates() setting every
// action from the workspace's state. The tool bar and menus are MainCommands', which calls the
// handlers here. Handlers carry the names of the controls and events they serve; their bodies
// live in files by theme: main_window_search.cpp (the search and the database toggles),
// main_window_grid.cpp (grid commands and the windows they open), main_window_notebook.cpp
// (notebook mode and saving), main_window_note_edit.cpp (the commands that change the rows),
// main_window_port.cpp (what the workspace asks of the window and hears from it) and
// main_window_header.cpp.

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <memory>

#include "workspace/owner_thread.h"
#include "workspace/workspace.h"

class QDialog;
class QFileDialog;
class QPushButton;

namespace abonix {

class AddRecordDialog;
class CreateDirDialog;
class GoToRowDialog;
class GridModel;
class HeaderEditor;
class MainCommands;
class MainWindowGeometry;
class Messenger;
class OptionsWindow;
class ResultGrid;
class SearchPanelWidget;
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

  // --- the commands of the menus, tool bar and keys ---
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
  // Saves the grid under name (the save dialog's answer) in the layout of type.
  void SaveGridAs(const std::string& name, SaveType type);
  void N58Click();  // create a section
  // The create dialog's "&Добавить".
  void CreateSection(const QString& name, const QString& title, bool packed);
  void N8Click();  // add a record (or a section, in the section list)
  // The add-record dialog's "&Добавить", fields top to bottom.
  void AddRecord(const std::array<QString, 7>& fields);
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
  // Opens the header of path (full path) in the editor; this window stays disabled while it is up.
  void OpenHeader(const std::string& path);

  // --- exchange (main_window_exchange.cpp) ---
  void NExportClick();  // "Экспорт..."
  void NImportClick();  // "Импорт..."
  void NPrintClick();   // "Печать..."
  void NPdfClick();     // "Экспорт в PDF..."
  // Imports the CSV or vCard file at path: a CSV file shows its preview first.
  void ImportFrom(const QString& path);
  // A .csv or .vcf file dropped on the grid is imported. (Only the grid takes drops: a main window
  // that takes them does not get the keyboard back from the save dialog where no window manager
  // hands it back.)
  void AcceptFileDrops();
  // The grid as printed, into the PDF file at path. False when it could not be written.
  bool PrintPdf(const QString& path);

  // A secondary window closed: this one takes input again, the keys where they were.
  void EnableAfterDialog();
  // The go-to-row dialog's answer: row becomes the first one shown below the titles.
  void GoToRow(int row);

  // The session ends without asking (SIGTERM, SIGHUP): an unsaved section goes to its recovery
  // file, Phone.cfg is written, and the program ends.
  void EndSession();
  // The desktop's logout asks to keep what the user has: the same, but the session manager ends
  // the program; a close after it asks nothing more.
  void CommitSession();
  // Start-up's offer to restore the changes an earlier run could not save.
  void OfferRecovery();

  // Every minute while an open section has unsaved changes, its recovery file is written.
  static constexpr int kAutosaveMilliseconds = 60000;
  // Rows copied for it per pass of the event loop (well under 100 ms for 200,000 rows' worth).
  static constexpr int kAutosaveRowsPerStep = 2000;

  ResultGrid* Grid() const { return StringGrid1; }
  SearchPanelWidget* Panel() const { return Panel1; }
  StatusBar* Status() const { return StatusBar1; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Active again: the open section's file may have been changed meanwhile.
  void changeEvent(QEvent* event) override;

 private:
  // --- OwnerThread (main_window_port.cpp): a search's thread reaches this one ---
  void Post(std::function<void()> task) override;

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
  // A command that must not run while a search fills the grid.
  bool Idle() const { return !ws_.SearchRunning(); }
  // The section list as the grid shows it after a command built it: first row chosen, keys to it.
  void ShowSectionList();
  // Changes many rows at once through the workspace, keeping the view where it was.
  void KeepingView(const std::function<void()>& change);
  // Scrolls so that the last row is the last one shown.
  void ShowLastRow();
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
  // The export dialog's last choices.
  ExportChoice export_choice_;
  // Runs a modal dialog (the file dialogs, the exchange dialogs); the keyboard comes back to this
  // window, also where no window manager hands it back (which it does not once the grid takes
  // file drops).
  int ExecModal(QDialog& dialog);
  QFileDialog* ExchangeFileDialog(const char* name, const QString& title, int accept_mode,
                                  const QStringList& filters);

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
  // The session's end has kept the changes: closing asks nothing.
  bool session_saved_ = false;
  bool activation_check_queued_ = false;
  // The clear command ran while a search was filling the grid.
  bool cleared_during_search_ = false;
};

}  // namespace abonix
