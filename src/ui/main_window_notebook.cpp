// Notebook mode of the main window: the switch between directory and notebook, the section list,
// opening a section and going back, saving and creating sections.

#include <QFile>
#include <QFileDialog>

#include "ui/create_dir_dialog.h"
#include "ui/file_dialogs.h"
#include "ui/main_window.h"
#include "ui/no_database_hint.h"
#include "ui/qt_text.h"
#include "ui/result_grid.h"
#include "ui/search_input_guard.h"

namespace abonix {

void MainWindow::CatalogueReloaded() {
  // The grid's words that the folder holds no database go once it holds one (a section made).
  if (ws_.Data().PhoneData.Count() > 0) delete StringGrid1->findChild<NoDatabaseHint*>();
}

void MainWindow::ShowSectionList() {
  StringGrid1->SetSelection({0, 1, kGridColumns - 1, 1});
  // The panel may have held the focus; the arrows and Enter now choose a section.
  StringGrid1->setFocus();
}

void MainWindow::N9Click() {
  if (!Idle()) return;
  StringGrid1->SetSortColumn(-1);
  ws_.N9Click();
}

void MainWindow::ChooseNoteFile(int row) {
  if (!Idle() || ws_.View() != GridView::kSections) return;
  StringGrid1->SetSortColumn(-1);
  {
    // Loading a large section lets the window paint; no command may start meanwhile, and the
    // loading is not stopped half way, so that a save never writes part of a section.
    SearchInputGuard guard([] {});
    loading_section_ = true;
    ws_.ChooseNoteFile(row);
    loading_section_ = false;
  }
  if (close_after_search_) close();
}

void MainWindow::SpeedButton14Click() {
  StringGrid1->SetSortColumn(-1);
  if (Idle()) ws_.SpeedButton14Click();
}

void MainWindow::SpeedButton5Click() {
  if (ws_.SpeedButton5Click() == Workspace::SaveRequest::kAskName) N57Click();
}

void MainWindow::N57Click() {
  if (!Idle() || ws_.View() == GridView::kSections) return;
  SaveDialog1->selectFile(QString());
  if (ExecModal(*SaveDialog1, *this) == QDialog::Accepted &&
      !SaveDialog1->selectedFiles().isEmpty()) {
    const int type = SaveDialog1->nameFilters().indexOf(SaveDialog1->selectedNameFilter()) + 1;
    SaveGridAs(QFile::encodeName(SaveDialog1->selectedFiles().constFirst()).toStdString(),
               type == kSaveFixed ? kSaveFixed : kSavePacked);
    return;
  }
  ws_.LoadCatalogueAgain();
  CatalogueReloaded();
}

void MainWindow::SaveGridAs(const std::string& name, SaveType type) {
  ws_.SaveGridAs(name, type);
  CatalogueReloaded();
}

void MainWindow::N58Click() {
  if (!Idle() || !windows_.FCreateDir) return;
  // The dialog belongs to the section list: the window goes there first, asking to save a
  // changed section on the way.
  if (ws_.View() == GridView::kResults) N9Click();
  if (ws_.View() == GridView::kSection) SpeedButton14Click();
  if (ws_.View() != GridView::kSections) return;
  ShowOver(*windows_.FCreateDir);
}

void MainWindow::CreateSection(const QString& name, const QString& title, bool packed) {
  const std::optional<std::string> title_bytes = ToCp1251(title.left(255));
  if (!title_bytes) return;  // the dialog lets no such text in
  // Refused: the dialog stays up for another name.
  if (!ws_.CreateSection(QFile::encodeName(name).toStdString(), Text255(*title_bytes), packed))
    return;
  CatalogueReloaded();
  ShowSectionList();
  windows_.FCreateDir->Button2Click();
}

}  // namespace abonix
