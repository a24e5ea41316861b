#pragma once
// The main window's grid StringGrid1: the cells of GridModel in a table with the titles as its
// header, the title click that sorts, the sort mark, copying, the two selection layouts, select
// all and scrolling to a row, and editing cells in place in an open section. Status texts go out
// through statusText for the main window's status bar.

#include <QItemSelectionModel>
#include <QTableView>
#include <functional>
#include <string>

#include "ui/grid_model.h"

namespace abonix {

// A block of cells in grid coordinates (row 0 = titles, so Top >= 1 for data).
struct GridRect {
  int Left = 0;
  int Top = 1;
  int Right = 0;
  int Bottom = 1;
  friend bool operator==(const GridRect&, const GridRect&) = default;
};

// The grid's option sets: whole-row or cell selection, editing, Tab between cells.
enum class GridOptions { ResultLayout, SectionLayout, EditLayout, RowBlockLayout, CellBlockLayout };

// A cell's text when its editor opened, and where (row in grid coordinates, 0 = titles).
struct TSGridEditText {
  std::string Text;
  int Row = 0;
  int Col = 0;
};

class ResultGrid : public QTableView {
  Q_OBJECT
 public:
  // model outlives the grid.
  explicit ResultGrid(GridModel& model, QWidget* parent = nullptr);

  GridModel& Model() { return model_; }
  const GridModel& Model() const { return model_; }

  // Column whose title carries the sort mark; -1 for none.
  int SortColumn = -1;
  // Cell and grid position of the last press; the cell is -1, -1 outside the cells and once the
  // mouse moved more than 5 pixels away.
  int PressCol = -1;
  int PressRow = -1;
  int PressX = 0;
  int PressY = 0;

  void SetGridOptions(GridOptions options);
  GridOptions Options() const { return options_; }
  bool RowSelect() const;

  // Sorts rows 1 to the last by col.
  void BeginSort(int col);
  void SetSortColumn(int col);  // moves the mark; SortColumn = -1 removes it
  // Copies the selection to the clipboard.
  void N10Click();
  // Vertical block on/off; returns the new state, which the menu items N12 and N53 show.
  bool N12Click();
  bool VerticalBlock() const { return vertical_block_; }
  // Selects all data rows and columns.
  void N13Click();

  // Scrolls so that row n is the first row below the titles, as far as the grid can scroll.
  void SetTopRow(int n);
  // The first row shown whole below the titles.
  int TopRow() const;
  // Data rows that fit wholly on screen.
  int VisibleRowCount();
  // Shows the rows as they are now, without waiting for the event loop.
  void RepaintNow();

  GridRect Selection() const;
  // Selects the block, its top left cell current; the view does not scroll.
  void SetSelection(const GridRect& rect);
  // The first data row chosen whole, the keys to the grid: how a list the user picks from starts.
  void ChooseFirstRow();

  // Cell under a point in grid coordinates: {col, row}, {-1, -1} outside the cells.
  QPoint CellAt(QPoint grid_pos) const;
  int TextWidthOf(const QString& text) const;
  // The column width a cell needs to show text whole, margins and grid line included.
  int CellWidthFor(const QString& text) const;

  // Mouse handling, positions in grid coordinates.
  void StringGrid1MouseDown(Qt::MouseButton button, bool double_click, QPoint pos);
  void StringGrid1MouseMove(QPoint pos);
  void StringGrid1MouseUp(QPoint pos);

  // Editing cells in place happens only while this answers true (the main window: an open
  // notebook section); by default it answers false.
  void SetSectionOpenQuery(std::function<bool()> query);
  bool SectionOpen() const { return section_open_ && section_open_(); }
  // EditLayout and the editor on the current cell, in an open section under cell selection.
  // Returns whether an editor is open.
  bool StartEditing();
  // A cell editor is open.
  bool Editing() const { return state() == EditingState; }
  // Gives an open editor's text to its cell and closes it, as Enter does. Commands that read or
  // write the cells call it first; rows about to be dropped or reordered do so by themselves.
  void EndEditing();
  TSGridEditText EditStart;
  // The editor takes the text of a cell: remembered in EditStart, returned for the editor.
  QString StringGrid1GetEditText(int col, int row);
  // The grid takes the edited text back; false when Windows-1251 cannot hold it (cell unchanged).
  bool StringGrid1SetEditText(int col, int row, const QString& text);
  // Keys of the grid itself (no editor open): starting an edit, Delete. True when handled.
  bool StringGrid1KeyDown(QKeyEvent* event);

 Q_SIGNALS:
  void statusText(int panel, const QString& text);
  // Double click on a cell (col, row in grid coordinates; -1, -1 outside the cells).
  void cellDoubleClicked(int col, int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  // The titles get a selection of their own, which stays empty (see titles_selection_).
  void setSelectionModel(QItemSelectionModel* selection) override;

 private:
  // Column "№" grows when the numbers of the rows no longer fit it; it never shrinks by itself.
  void FitRowNumbers();
  // Opens the editor on the current cell in the edit layout; the section layout again if none
  // opened.
  bool OpenEditor(EditTrigger trigger, QEvent* event);

  GridModel& model_;
  // The titles never show the selection, yet every paint of theirs asks their selection whether
  // each column is selected, and a column is answered by walking every selected row: with the
  // grid's own selection there, two million selected rows made every paint of the titles (the
  // status bar repaints the window) take a quarter of a second.
  QItemSelectionModel titles_selection_{&model_};
  GridOptions options_ = GridOptions::ResultLayout;
  bool vertical_block_ = false;
  std::function<bool()> section_open_;
};

}  // namespace abonix
