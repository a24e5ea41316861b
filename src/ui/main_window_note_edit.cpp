// The main window's commands that change the grid's rows: adding a record, deleting rows or
// sections, pasting, copying rows into a notebook and clearing cells.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include "text/messenger.h"
#include "ui/add_record_dialog.h"
#include "ui/cp1251_validator.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/result_grid.h"
#include "ui/status_bar.h"

namespace abonix {

// The top row is clamped because the change may remove rows. For example, a top row of 50 with a
// RowCount of 30 afterwards gives min(50, 29) = 29. The selection is put back unchanged.
void MainWindow::KeepingView(const std::function<void()>& change) {
  const int top_row = StringGrid1->TopRow();
  const GridRect selection = StringGrid1->Selection();
  change();
  StringGrid1->SetTopRow(std::min(top_row, ws_.Rows().RowCount() - 1));
  StringGrid1->SetSelection(selection);
}

// Scrolls only when the change reports rows added, and only if they run past one screen. For
// example, 100 rows with 20 visible gives a top row of 80, so the last rows show.
void MainWindow::AddingRows(const std::function<bool()>& change) {
  bool added = false;
  KeepingView([&] { added = change(); });
  if (!added) return;
  const int rows = ws_.Rows().RowCount();
  const int shown = StringGrid1->VisibleRowCount();
  if (rows - 1 > shown) StringGrid1->SetTopRow(rows - shown);
}

void MainWindow::N8Click() {
  if (!Idle()) return;
  // In the section list, adding goes to N58Click instead of the record dialog.
  if (ws_.View() == GridView::kSections) {
    N58Click();
    return;
  }
  if (!windows_.Form7) return;
  ShowOver(*windows_.Form7);
  windows_.Form7->Edits[0]->setFocus();
}

// One field that CP1251 cannot hold drops the whole record. In an open section, AddingRows scrolls
// to the new row; elsewhere the record is added without moving the view. The fields are cleared
// only after a successful add, so a failed add keeps what was typed.
void MainWindow::AddRecord(const std::array<QString, 7>& fields) {
  NoteRecord record;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    const std::optional<std::string> bytes = ToCp1251(fields[f]);
    if (!bytes) return;  // the fields let no such text in
    record[f] = Text255(*bytes);
  }
  bool added = false;
  if (ws_.View() == GridView::kSection) {
    AddingRows([&] { return added = ws_.AddRecord(record); });
  } else {
    added = ws_.AddRecord(record);
  }
  if (added) windows_.Form7->ClearFields();
}

void MainWindow::N31Click() {
  if (!Idle()) return;
  const GridRect s = StringGrid1->Selection();
  // Deleting sections reloads the catalogue and the list only when the workspace reports success.
  if (ws_.View() == GridView::kSections) {
    if (!ws_.N31Click(s.Top, s.Bottom)) return;
    CatalogueReloaded();
    ShowSectionList();
    return;
  }
  // Deletes the selected rows from Top to Bottom, then shrinks the selection to its top row.
  KeepingView([&] { ws_.N31Click(s.Top, s.Bottom); });
  StringGrid1->SetSelection({s.Left, s.Top, s.Right, s.Top});
}

void MainWindow::SpeedButton17Click() {
  if (!Idle() || ws_.View() == GridView::kSections) return;
  const QString clipboard = QGuiApplication::clipboard()->text();
  const std::optional<std::string> bytes = ToCp1251(clipboard);
  // Text CP1251 cannot hold is refused as a whole. The warning names its first such character.
  if (!bytes) {
    messenger_.ShowWarning(Cp1251Validator::RefusalHint(FirstCharacterOutsideCp1251(clipboard))
                               .append(QStringLiteral("\rТекст не вставлен."))
                               .toStdString());
    return;
  }
  PasteResult pasted;
  AddingRows([&] {
    pasted = ws_.SpeedButton17Click(*bytes);
    return pasted.count > 0;
  });
  if (pasted.count == 0) return;
  // Selects every column of the pasted rows. For example, first 10 and count 3 gives rows 10 to
  // 12.
  StringGrid1->SetSelection({0, pasted.first, kGridColumns - 1, pasted.first + pasted.count - 1});
}

void MainWindow::NF1Click(int index) {
  if (!Idle()) return;
  const GridRect s = StringGrid1->Selection();
  ws_.NF1Click(index, s.Top, s.Bottom);
}

void MainWindow::N35Click() {
  if (!Idle()) return;
  const GridRect s = StringGrid1->Selection();
  ws_.N35Click(s.Left, s.Top, s.Right, s.Bottom);
}

}  // namespace abonix
