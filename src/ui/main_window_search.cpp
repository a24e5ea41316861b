// The search commands of the main window: start (tool button, Ctrl+F, Enter) and clear (Esc).

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolBar>

#include "text/io_error.h"
#include "text/messenger.h"
#include "ui/grid_model.h"
#include "ui/main_window.h"
#include "ui/options_window.h"
#include "ui/result_grid.h"
#include "ui/search_input_guard.h"
#include "ui/search_panel_widget.h"
#include "ui/status_bar.h"
#include "workspace/program_data.h"

namespace abonix {

void MainWindow::Button1Click() {
  if (!Idle() || ViewMode != GridView::kResults) return;
  StringGrid1->SetSortColumn(-1);

  SearchPanel panel = Panel1->Read();
  if (const OptionsWindow* options = windows_.FOptions) {
    panel.ExtendedSearch = options->CheckBox3->isChecked();
    panel.Mask63 = options->Mask63->isChecked();
    panel.Mask58 = options->Mask58->isChecked();
  }
  // The lists show the modes the texts switch them to before the search reads them.
  panel.ComboBox = SearchEngine::AutoModes(panel);
  Panel1->ShowModes(panel.ComboBox);

  search_running_ = true;
  cleared_during_search_ = false;
  std::string error;
  {
    // Esc, "Новый поиск" and "Выход" stop the search from the keyboard and from the mouse.
    SearchInputGuard guard([this] { Button3Click(); },
                           {CoolBar1->widgetForAction(Command("Button3")),
                            CoolBar1->widgetForAction(Command("Button2"))});
    try {
      engine_->Search(panel, data_.ProgramFolder);
    } catch (const IoError& e) {
      error = e.what();
    }
  }
  search_running_ = false;
  // The search gave the grid the focus as it ended; a clear command meant the surname box.
  if (cleared_during_search_) Panel1->Edit(1)->setFocus();
  if (!error.empty()) EndSearchAfterError(error);
  if (close_after_search_) close();
}

void MainWindow::EndSearchAfterError(const std::string& what) {
  // The command ends cleanly: no progress bar left standing, no spare rows of the growth steps.
  StatusBar1->ShowProgressBar(false);
  StatusBar1->SetPanelText(0, QStringLiteral(" Поиск прерван"));
  if (engine_->FoundCount > 0) StringGrid1->Model().SetRowCount(engine_->FoundCount + 1);
  messenger_.ShowError(what);
}

void MainWindow::Button3Click() {
  if (ViewMode != GridView::kResults) return;
  Panel1->ClearTexts();
  engine_->StopSearch = true;
  // A new search begins with a surname, wherever the focus was (the grid after a search).
  Panel1->Edit(1)->setFocus();
  if (search_running_) cleared_during_search_ = true;
}

void MainWindow::Button4Click() {
  // Enter searches, opens the section chosen in the list, or edits the cell of an open section.
  switch (ViewMode) {
    case GridView::kResults:
      Button1Click();
      break;
    case GridView::kSections:
      ChooseNoteFile(StringGrid1->Selection().Top);
      break;
    case GridView::kSection:
      StringGrid1->StartEditing();
      break;
  }
}

}  // namespace abonix
