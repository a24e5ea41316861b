// Notebook mode of the main window: the switch between directory and notebook, the section list,
// opening a section and going back, the unsaved-changes prompt, saving and creating sections.

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include "notebook/note_rows.h"
#include "notebook/notebook.h"
#include "text/io_error.h"
#include "text/messenger.h"
#include "ui/create_dir_dialog.h"
#include "ui/grid_model.h"
#include "ui/main_window.h"
#include "ui/no_database_hint.h"
#include "ui/options_window.h"
#include "ui/qt_text.h"
#include "ui/result_grid.h"
#include "ui/search_input_guard.h"
#include "ui/search_panel_widget.h"
#include "ui/status_bar.h"
#include "ui/window_placement.h"
#include "workspace/program_data.h"

namespace abonix {

namespace {
// The window's captions in notebook mode: the section list, and the prefix of an open section's
// title.
const QString kSectionListCaption = QStringLiteral("Разделы записной книжки");
const QString kSectionCaptionPrefix = QStringLiteral("Блокнот -");
}  // namespace

bool MainWindow::ReportingIoErrors(const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const IoError& e) {
    messenger_.ShowError(e.what());
    return false;
  }
}

void MainWindow::MarkNoteModified() {
  // Only an open section can be changed; the other views show nothing to save.
  if (ViewMode == GridView::kSection) notebook_->NoteModified = true;
}

bool MainWindow::NoteModified() const {
  return notebook_->NoteModified;
}

void MainWindow::LoadCatalogueAgain() {
  ReportingIoErrors([this] { data_.PhoneData.LoadCatalogue(data_.ProgramFolder, messenger_); });
  // The grid's words that the folder holds no database go once it holds one (a section made).
  if (data_.PhoneData.Count() > 0) delete StringGrid1->findChild<NoDatabaseHint*>();
}

void MainWindow::N9Click() {
  if (!Idle()) return;
  StringGrid1->SetSortColumn(-1);
  if (notebook_->NoteModified) {
    AskSaveNotebook(NoteAction::kSwitch);
    return;
  }
  if (ViewMode == GridView::kResults) {
    Panel1->setEnabled(false);
    if (OptionTicked(OptionBox::kHideSearchPanel)) Panel1->hide();
    Command("SpeedButton12")->setToolTip(QStringLiteral("Телефонный справочник"));
    StatusBar1->SetPanelText(0, QString());
    SavedCaption = windowTitle();
    Command("Button1")->setVisible(false);
    Command("Button3")->setVisible(false);
    Command("N6")->setEnabled(false);
    Command("SpeedButton5")->setVisible(true);
    Command("SpeedButton14")->setVisible(true);
    Command("N9")->setText(QStringLiteral("Т&елефонный справочник"));
    // Without a My.Phn to add to, the list still shows the sections there are.
    ReportingIoErrors([this] { notebook_->EnsureMyPhn(); });
    OpenChoose();
    return;
  }
  Panel1->setEnabled(true);
  Panel1->show();
  Command("N33")->setEnabled(true);
  Command("N57")->setEnabled(true);
  Command("N6")->setEnabled(true);
  StringGrid1->Model().StringGridMsg(true);
  ViewMode = GridView::kResults;
  setWindowTitle(SavedCaption);
  // The results select whole rows, and the vertical block's check mark says so.
  if (StringGrid1->VerticalBlock()) N12Click();
  Command("SpeedButton12")->setToolTip(QStringLiteral("Записная книжка"));
  StringGrid1->SetGridOptions(GridOptions::ResultLayout);
  Command("SpeedButton5")->setVisible(false);
  Command("SpeedButton14")->setVisible(false);
  Command("Button1")->setVisible(true);
  Command("Button3")->setVisible(true);
  Command("N9")->setText(QStringLiteral("&Записная книжка"));
  StatusBar1->SetPanelText(0, QString());
  N29Click();
  Panel1->Edit(1)->setFocus();
}

void MainWindow::OpenChoose() {
  Command("N33")->setEnabled(false);
  Command("N57")->setEnabled(false);
  Command("SpeedButton5")->setEnabled(false);
  Command("SpeedButton14")->setEnabled(false);
  setWindowTitle(kSectionListCaption);
  ViewMode = GridView::kSections;
  StringGrid1->Model().ChangeRows([this](GridRows& rows) {
    rows.SetRowCount(1);
    rows.SetRowCount(FillSectionList(data_.PhoneData, rows) + 1);
  });
  StringGrid1->SetSelection({0, 1, 0, 1});
  // The panel may have held the focus; the arrows and Enter now choose a section.
  StringGrid1->setFocus();
}

void MainWindow::ChooseNoteFile(int row) {
  if (!Idle() || ViewMode != GridView::kSections) return;
  if (row <= 0 || row >= StringGrid1->Model().RowCount()) return;
  // An open section selects cells, not whole rows: the vertical block is on in it.
  if (!StringGrid1->VerticalBlock()) N12Click();
  const GridRows& rows = StringGrid1->Model().Rows();
  const std::string file = SectionFileName(data_.PhoneData, rows, row);
  const QString title = FromCp1251(rows.Cell(1, row));
  StringGrid1->SetSortColumn(-1);
  StringGrid1->Model().StringGridMsg(true);
  search_running_ = true;
  bool opened = false;
  {
    // Loading a large section lets the window paint; no command may start meanwhile, and the
    // loading is not stopped half way, so that a save never writes part of a section.
    SearchInputGuard guard([] {});
    ViewMode = GridView::kSection;
    opened = ReportingIoErrors([&] { notebook_->OpenSection(*engine_, file); });
  }
  search_running_ = false;
  if (!opened) {
    OpenChoose();
    return;
  }
  Command("N33")->setEnabled(true);
  Command("N57")->setEnabled(true);
  Command("SpeedButton5")->setEnabled(true);
  Command("SpeedButton14")->setEnabled(true);
  setWindowTitle(kSectionCaptionPrefix + QLatin1Char(' ') + title);
  StringGrid1->SetGridOptions(GridOptions::SectionLayout);
  StringGrid1->SetSelection({1, 1, 1, 1});
  StringGrid1->setFocus();
  if (close_after_search_) close();
}

void MainWindow::SpeedButton14Click() {
  StringGrid1->SetSortColumn(-1);
  if (!Idle() || ViewMode != GridView::kSection) return;
  if (notebook_->NoteModified) {
    AskSaveNotebook(NoteAction::kBack);
    return;
  }
  OpenChoose();
  if (StringGrid1->VerticalBlock()) N12Click();
  StringGrid1->SetGridOptions(GridOptions::ResultLayout);
  StringGrid1->SetSelection({0, 1, kGridColumns - 1, 1});
}

void MainWindow::AskSaveNotebook(NoteAction action) {
  bool go_on = false;
  if (!ReportingIoErrors([&] { go_on = notebook_->AskSaveNotebook(StringGrid1->Model().Rows()); }))
    return;  // not saved: whatever asked must not lose the changes
  if (!go_on) return;
  switch (action) {
    case NoteAction::kExit:
      // Asked from within a close that was refused; the next one comes once that has ended.
      QTimer::singleShot(0, this, &MainWindow::Button2Click);
      break;
    case NoteAction::kSwitch:
      N9Click();
      break;
    case NoteAction::kBack:
      SpeedButton14Click();
      break;
  }
}

void MainWindow::SpeedButton5Click() {
  if (!Idle()) return;
  switch (ViewMode) {
    case GridView::kSection:
      ReportingIoErrors([this] { notebook_->SaveNoteFile(StringGrid1->Model().Rows()); });
      break;
    case GridView::kResults:
      N57Click();
      break;
    case GridView::kSections:
      break;
  }
}

void MainWindow::N57Click() {
  if (!Idle() || ViewMode == GridView::kSections) return;
  SaveDialog1->selectFile(QString());
  if (SaveDialog1->exec() == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty()) {
    const int type = SaveDialog1->nameFilters().indexOf(SaveDialog1->selectedNameFilter()) + 1;
    SaveGridAs(QFile::encodeName(SaveDialog1->selectedFiles().constFirst()).toStdString(),
               type == kSaveFixed ? kSaveFixed : kSavePacked);
    return;
  }
  LoadCatalogueAgain();
}

void MainWindow::SaveGridAs(const std::string& name, int type) {
  ReportingIoErrors([&] {
    notebook_->SaveNoteFileAs(StringGrid1->Model().Rows(), name, type,
                              ViewMode == GridView::kSection);
  });
  // A new file shows up in the section list.
  LoadCatalogueAgain();
}

void MainWindow::N58Click() {
  if (!Idle() || !windows_.FCreateDir) return;
  // The dialog belongs to the section list: the window goes there first, asking to save a
  // changed section on the way.
  if (ViewMode == GridView::kResults) N9Click();
  if (ViewMode == GridView::kSection) SpeedButton14Click();
  if (ViewMode != GridView::kSections) return;
  CentreOnScreen(*windows_.FCreateDir);
  setEnabled(false);
  windows_.FCreateDir->show();
  windows_.FCreateDir->activateWindow();
}

void MainWindow::CreateSection(const QString& name, const QString& title, bool packed) {
  const std::optional<std::string> title_bytes = ToCp1251(title.left(255));
  if (!title_bytes) return;  // the dialog lets no such text in
  bool created = false;
  if (!ReportingIoErrors([&] {
        created = notebook_->CreateSection(QFile::encodeName(name).toStdString(),
                                           Text255(*title_bytes), packed);
      }) ||
      !created)
    return;  // the dialog stays up for another name
  LoadCatalogueAgain();
  OpenChoose();
  windows_.FCreateDir->Button2Click();
}

}  // namespace abonix
