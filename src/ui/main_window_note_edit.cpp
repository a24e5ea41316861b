// The main window's commands that change the grid's rows: adding a record, deleting rows or
// sections, pasting, copying rows into a notebook and clearing cells. In an open section each
// change marks the section modified.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include "notebook/note_rows.h"
#include "notebook/notebook.h"
#include "text/messenger.h"
#include "ui/add_record_dialog.h"
#include "ui/cp1251_validator.h"
#include "ui/grid_model.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/result_grid.h"
#include "ui/status_bar.h"
#include "ui/window_placement.h"
#include "workspace/program_data.h"

namespace abonix {

void MainWindow::ChangeGridRows(const std::function<void(GridRows&)>& change) {
  const int top_row = StringGrid1->TopRow();
  const GridRect selection = StringGrid1->Selection();
  StringGrid1->Model().ChangeRows(change);
  StringGrid1->SetTopRow(std::min(top_row, StringGrid1->Model().RowCount() - 1));
  StringGrid1->SetSelection(selection);
}

void MainWindow::ShowLastRow() {
  const int rows = StringGrid1->Model().RowCount();
  const int shown = StringGrid1->VisibleRowCount();
  if (rows - 1 > shown) StringGrid1->SetTopRow(rows - shown);
}

void MainWindow::N8Click() {
  if (!Idle()) return;
  if (ViewMode == GridView::kSections) {
    N58Click();
    return;
  }
  if (!windows_.Form7) return;
  CentreOnScreen(*windows_.Form7);
  setEnabled(false);
  windows_.Form7->show();
  windows_.Form7->activateWindow();
  windows_.Form7->Edits[0]->setFocus();
}

void MainWindow::AddRecord(const std::array<QString, 7>& fields) {
  NoteRecord record;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    const std::optional<std::string> bytes = ToCp1251(fields[f]);
    if (!bytes) return;  // the fields let no such text in
    record[f] = Text255(*bytes);
  }
  if (ViewMode == GridView::kSection) {
    MarkNoteModified();
    ChangeGridRows([&](GridRows& rows) { AddRecordRow(rows, record); });
    ShowLastRow();
  } else {
    bool added = false;
    if (!ReportingIoErrors([&] { added = notebook_->AppendToMyPhn(record); }) || !added) return;
  }
  windows_.Form7->ClearFields();
}

void MainWindow::N31Click() {
  if (!Idle()) return;
  const GridRect s = StringGrid1->Selection();
  if (ViewMode == GridView::kSections) {
    if (StringGrid1->Model().RowCount() <= 1) return;  // no section to delete
    bool deleted = false;
    const bool whole = ReportingIoErrors([&] {
      deleted =
          notebook_->DeleteSections(data_.PhoneData, StringGrid1->Model().Rows(), s.Top, s.Bottom);
    });
    // After a failure too: the files deleted before it are gone, the list shows what is left.
    if (deleted || !whole) {
      LoadCatalogueAgain();
      OpenChoose();
    }
    return;
  }
  ChangeGridRows([&](GridRows& rows) { DeleteGridRows(rows, s.Top, s.Bottom); });
  StringGrid1->SetSelection({s.Left, s.Top, s.Right, s.Top});
  MarkNoteModified();
}

void MainWindow::SpeedButton17Click() {
  if (!Idle() || ViewMode == GridView::kSections) return;
  const QString clipboard = QGuiApplication::clipboard()->text();
  const std::optional<std::string> bytes = ToCp1251(clipboard);
  if (!bytes) {
    messenger_.ShowWarning(Cp1251Validator::RefusalHint(FirstCharacterOutsideCp1251(clipboard))
                               .append(QStringLiteral("\rТекст не вставлен."))
                               .toStdString());
    return;
  }
  const std::string text = WithCarriageReturns(*bytes);
  if (text.empty()) return;
  MarkNoteModified();
  PasteResult pasted;
  ChangeGridRows([&](GridRows& rows) {
    pasted = PasteRows(rows, text, [this](int row) {
      StatusBar1->SetPanelText(1, QString::number(row));
      StatusBar1->repaint();
    });
  });
  ShowLastRow();
  StringGrid1->SetSelection({0, pasted.first, kGridColumns - 1, pasted.first + pasted.count - 1});
}

void MainWindow::NF1Click(int index) {
  if (!Idle() || index < 0 || index >= static_cast<int>(copy_target_files_.size())) return;
  const CopyTarget& target = copy_target_files_[static_cast<std::size_t>(index)];
  const GridRect s = StringGrid1->Selection();
  ReportingIoErrors([&] {
    notebook_->CopyRowsToNotebook(StringGrid1->Model().Rows(), s.Top, s.Bottom, target.FileName,
                                  target.Packed);
  });
}

void MainWindow::N35Click() {
  if (!Idle() || ViewMode == GridView::kSections) return;
  MarkNoteModified();
  const GridRect s = StringGrid1->Selection();
  StringGrid1->Model().ClearCells(s.Left, s.Top, s.Right, s.Bottom);
}

}  // namespace abonix
