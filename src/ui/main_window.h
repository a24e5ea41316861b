#pragma once
// The main window `Form1`: tool bar, result grid, search panel and status bar, with the menus.
// Handlers carry the names of the controls and events they serve; their bodies live in files by
// theme: main_window_menus.cpp (menus and tool bar), main_window_search.cpp (the search),
// main_window_grid.cpp (grid commands and the windows they open), main_window_toggles.cpp,
// main_window_settings.cpp (what console commands and Phone.cfg act on, and SaveOptions),
// main_window_notebook.cpp (notebook mode, its sections and saving) and
// main_window_note_edit.cpp (the commands that change the grid's rows).

#include <QMainWindow>
#include <QRect>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "search/search_engine.h"
#include "workspace/command_target.h"
#include "workspace/grid_view.h"
#include "workspace/loading.h"

class QAction;
class QFileDialog;
class QMenu;
class QPushButton;
class QToolBar;

namespace abonix {

class AddRecordDialog;
class CreateDirDialog;
class GoToRowDialog;
class GridRows;
class GridSearchSink;
class Notebook;
class HeaderEditor;
class Messenger;
class OptionsWindow;
class ResultGrid;
class SearchPanelWidget;
class StatisticsWindow;
class StatusBar;
struct ProgramData;

class MainWindow : public QMainWindow, public CommandTarget {
  Q_OBJECT
 public:
  // The window works on data and speaks to the user through messenger; both outlive it.
  MainWindow(ProgramData& program_data, Messenger& messenger, QWidget* parent = nullptr);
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

  // Creation steps: city lists, mode lists, caption, width, row height, titles, status panels.
  // Start-up runs them once; so may a settings command later.
  void FormCreate();
  // The copy targets of the grid's pop-up menu, built once at start-up.
  void ShowCopyTargets(const std::vector<CopyTarget>& targets);
  // Where the save dialog opens first.
  void SetSaveFolder(const std::string& folder);
  // Start-up's last word: the window takes input, the user can type a surname at once.
  void StartWorking();

  // --- search (main_window_search.cpp) ---
  void Button1Click();  // start a search
  void Button3Click();  // clear the panel; stops a running search
  void Button4Click();  // Enter
  bool SearchRunning() const { return search_running_; }

  // --- database toggles (main_window_toggles.cpp) ---
  void SpeedButton1Click();  // notebooks
  void SpeedButton3Click();  // home telephones
  void SpeedButton2Click();  // pagers
  void SpeedButton4Click();  // organizations

  // --- grid commands and the windows they open (main_window_grid.cpp) ---
  void BeginSort(int column);
  void N21Click();  // sort by surname
  void N22Click();  // street
  void N23Click();  // house
  void N24Click();  // apartment
  void N25Click();  // telephone
  void N41Click();  // birthday
  void N42Click();  // remark
  void N10Click();  // copy
  void N12Click();  // vertical block
  void N13Click();  // select all
  void N29Click();  // clear the grid
  void N36Click();  // go to row
  void N7Click();   // statistics

  // --- database header (main_window_header.cpp) ---
  // Chooses a database file in OpenDialog1 and opens its header in the editor.
  void SpeedButton13Click();
  // Opens the header of path (full path) in the editor; this window stays disabled while it is up.
  void OpenHeader(const std::string& path);

  // --- notebook mode (main_window_notebook.cpp) ---
  void N9Click();  // directory <-> notebook
  // Fills the grid with the section list.
  void OpenChoose();
  // Opens the section of section list row.
  void ChooseNoteFile(int row);
  void SpeedButton14Click();  // back to the section list
  // What the unsaved-changes prompt was shown for, done again once it is answered.
  enum class NoteAction { kExit, kSwitch, kBack };
  void AskSaveNotebook(NoteAction action);
  // Every command that changes the grid's rows or cells: an open section is then modified.
  void MarkNoteModified();
  bool NoteModified() const;
  void SpeedButton5Click();  // save the open section
  void N57Click();           // save as
  // Saves the grid under name (the save dialog's answer) in the layout of type (1 fixed, 2
  // packed), then loads the catalogue again.
  void SaveGridAs(const std::string& name, int type);
  void N58Click();  // create a section
  // The create dialog's "&Добавить".
  void CreateSection(const QString& name, const QString& title, bool packed);
  Notebook& NoteBook() { return *notebook_; }

  // --- commands that change the rows (main_window_note_edit.cpp) ---
  void N8Click();  // add a record (or a section, in the section list)
  // The add-record dialog's "&Добавить", fields top to bottom.
  void AddRecord(const std::array<QString, 7>& fields);
  void N31Click();            // delete rows, or sections
  void SpeedButton17Click();  // paste
  // Copies the selected rows into the notebook of copy target index (0 for NF1).
  void NF1Click(int index);
  void N35Click();  // clear the selected cells

  void Button2Click();  // exit
  // A secondary window closed: this one takes input again.
  void EnableAfterDialog();
  // The go-to-row dialog's answer: row becomes the first one shown below the titles.
  void GoToRow(int row);

  // The options window on its settings, help and about pages.
  void ShowSettingsPage();
  void ShowHelpPage();
  void ShowAboutPage();

  // --- settings (main_window_settings.cpp) ---
  // The options window whose boxes the settings commands tick; set before Phone.cfg runs.
  void SetOptionsWindow(OptionsWindow* options) { windows_.FOptions = options; }
  // Writes Phone.cfg; a failure is told to the user. False when the settings were not saved.
  bool SaveOptions();
  // Whether the window opens centred on the screen (CheckBox5 at start-up), else where the
  // settings put it.
  bool CentredAtStart() const { return centred_at_start_; }
  void SetCentredAtStart(bool centred) { centred_at_start_ = centred; }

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

  SearchEngine& Engine() { return *engine_; }
  GridView View() const { return ViewMode; }
  ResultGrid* Grid() const { return StringGrid1; }
  SearchPanelWidget* Panel() const { return Panel1; }
  StatusBar* Status() const { return StatusBar1; }
  // Top, left, height and width of the window when it was last neither maximised nor minimised.
  QRect NormalBounds;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildToolBar();
  void BuildMenus();
  void BuildPopupMenu();
  QAction* AddAction(QMenu* menu, const char* name, const char* text, void (MainWindow::*handler)(),
                     const QKeySequence& shortcut = {});
  void RememberNormalBounds();
  // Shows a database toggle's state: its picture, hint and check mark.
  void ShowToggle(int toggle);
  // The tool bar's picture of a toggle follows the flag it shows.
  // A command that must not run while a search fills the grid.
  bool Idle() const { return !search_running_; }
  void EndSearchAfterError(const std::string& what);
  // Runs a command that reads or writes files; a failure is shown with the system's text.
  // Gives whether it ran to its end.
  bool ReportingIoErrors(const std::function<void()>& command);
  // Changes many rows at once through the core's rules, keeping the view where it was.
  void ChangeGridRows(const std::function<void(GridRows&)>& change);
  // Scrolls so that the last row is the last one shown.
  void ShowLastRow();
  void LoadCatalogueAgain();
  // The menu item or tool button called name; every one exists from construction on.
  QAction* Command(const char* name) const;
  int ScaledToScreen(int design_pixels) const;

  ProgramData& data_;
  Messenger& messenger_;
  Secondary windows_;

  QToolBar* CoolBar1 = nullptr;
  ResultGrid* StringGrid1 = nullptr;
  SearchPanelWidget* Panel1 = nullptr;
  StatusBar* StatusBar1 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* Button5 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QFileDialog* OpenDialog1 = nullptr;
  QFileDialog* SaveDialog1 = nullptr;
  std::array<QAction*, kMaxCopyTargets> copy_targets_{};  // NF1 ... NF10
  std::vector<CopyTarget> copy_target_files_;

  std::unique_ptr<GridSearchSink> sink_;
  std::unique_ptr<SearchEngine> engine_;
  std::unique_ptr<Notebook> notebook_;
  // The caption of the directory view, put back when notebook mode ends.
  QString SavedCaption = QStringLiteral("Телефонный справочник");
  // What the grid shows.
  GridView ViewMode = GridView::kResults;
  bool search_running_ = false;
  bool close_after_search_ = false;
  // The clear command ran while a search was filling the grid.
  bool cleared_during_search_ = false;
  bool centred_at_start_ = true;
};

}  // namespace abonix
