/*
 * Routes the main window's row and cell commands to the grid or the workspace; most of them first
 * check that no search is running. Changes to many rows run inside KeepingView, which records the
 * top row and the selection before the change and restores them after it. AddingRows builds on
 * KeepingView and then scrolls to the new last row.
 */
#include "ui/row_commands.h"

#include <QClipboard>
#include <QGuiApplication>

#include "text/messenger.h"
#include "ui/cp1251_validator.h"
#include "ui/qt_text.h"
#include "ui/result_grid.h"
#include "workspace/workspace.h"

namespace abonix {

RowCommands::RowCommands(QObject* parent, ResultGrid& grid, Workspace& ws, Messenger& messenger,
                         std::function<void()> block_changed)
    : QObject(parent),
      grid_(grid),
      ws_(ws),
      messenger_(messenger),
      block_changed_(std::move(block_changed)) {}

bool RowCommands::Idle() const {
  return !ws_.SearchRunning();
}

void RowCommands::BeginSort(int column) {
  if (Idle()) grid_.BeginSort(column);
}
void RowCommands::N21Click() {
  BeginSort(1);
}
void RowCommands::N22Click() {
  BeginSort(2);
}
void RowCommands::N23Click() {
  BeginSort(3);
}
void RowCommands::N24Click() {
  BeginSort(4);
}
void RowCommands::N25Click() {
  BeginSort(5);
}
void RowCommands::N41Click() {
  BeginSort(6);
}
void RowCommands::N42Click() {
  BeginSort(7);
}

void RowCommands::N10Click() {
  if (Idle()) grid_.N10Click();
}

void RowCommands::N12Click() {
  if (!Idle()) return;
  grid_.N12Click();
  block_changed_();
}

void RowCommands::N13Click() {
  if (Idle()) grid_.N13Click();
}

void RowCommands::N29Click() {
  ws_.N29Click();
}

void RowCommands::N35Click() {
  if (!Idle()) return;
  const GridRect s = grid_.Selection();
  ws_.N35Click(s.Left, s.Top, s.Right, s.Bottom);
}

void RowCommands::UndoClick() {
  if (Idle()) KeepingView([this] { ws_.Undo(); });
}

void RowCommands::RedoClick() {
  if (Idle()) KeepingView([this] { ws_.Redo(); });
}

void RowCommands::KeepingView(const std::function<void()>& change) {
  const int top_row = grid_.TopRow();
  const GridRect selection = grid_.Selection();
  change();
  // The top row is clamped to the last data row. With the view at row 50 and 30 data rows left
  // (RowCount 31), the top row becomes 30. SetSelection clamps the block itself.
  grid_.SetTopRow(std::min(top_row, ws_.Rows().RowCount() - 1));
  grid_.SetSelection(selection);
}

void RowCommands::AddingRows(const std::function<bool()>& change) {
  bool added = false;
  KeepingView([&] { added = change(); });
  if (!added) return;
  const int rows = ws_.Rows().RowCount();
  const int shown = grid_.VisibleRowCount();
  // Example: 100 data rows (RowCount 101) with 20 shown put row 81 on top, so row 100 is the last
  // row shown.
  if (rows - 1 > shown) grid_.SetTopRow(rows - shown);
}

void RowCommands::N31Click() {
  if (!Idle()) return;
  const GridRect s = grid_.Selection();
  if (ws_.View() == GridView::kSections) {
    // In the sections view, a successful delete starts the choice over on the first row instead of
    // restoring the view.
    if (ws_.N31Click(s.Top, s.Bottom)) grid_.ChooseFirstRow();
    return;
  }
  KeepingView([&] { ws_.N31Click(s.Top, s.Bottom); });
  // The selection shrinks to a single row at its former top.
  grid_.SetSelection({s.Left, s.Top, s.Right, s.Top});
}

void RowCommands::SpeedButton17Click() {
  if (!Idle() || ws_.View() == GridView::kSections) return;
  const QString clipboard = QGuiApplication::clipboard()->text();
  const std::optional<std::string> bytes = ToCp1251(clipboard);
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
  // This runs after AddingRows has scrolled, and SetSelection does not scroll, so the end of the
  // paste stays in view. Example: first 10 and count 3 select rows 10 to 12.
  grid_.SetSelection({0, pasted.first, kGridColumns - 1, pasted.first + pasted.count - 1});
}

void RowCommands::NF1Click(int index) {
  if (!Idle()) return;
  const GridRect s = grid_.Selection();
  ws_.NF1Click(index, s.Top, s.Bottom);
}

}  // namespace abonix
