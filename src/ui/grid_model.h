#pragma once
// The workspace's rows as a Qt table model. Grid row r (row 0 = titles) is model row r - 1; the
// titles are the horizontal header. Cells stay Windows-1251 in the workspace and become QString
// only when a view asks for them. The model keeps no rows of its own: it turns what the workspace
// tells into the model's signals, and hands edits and sorts to the workspace. For assistive
// technology a cell reads with its column's title, and its row with every cell that holds text.

#include <QAbstractTableModel>
#include <string_view>

#include "workspace/workspace.h"

namespace abonix {

class GridModel : public QAbstractTableModel, private WorkspaceObserver {
  Q_OBJECT
 public:
  // ws outlives the model.
  explicit GridModel(Workspace& ws, QObject* parent = nullptr);
  ~GridModel() override;

  const GridRows& Rows() const { return ws_.Rows(); }
  int RowCount() const { return Rows().RowCount(); }
  std::string_view Cell(int col, int row) const { return Rows().Cell(col, row); }
  // A cell the user changed (Windows-1251).
  void SetCell(int col, int row, std::string_view text) { ws_.SetCell(col, row, text); }
  // Sorts the data rows by col.
  void Sort(int col) { ws_.BeginSort(col); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Takes an edited cell; refuses (false, cell unchanged) text that Windows-1251 cannot hold.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 Q_SIGNALS:
  // Rows are about to be dropped or reordered: an open cell editor must give its text back now.
  void rowsAboutToChange();

 private:
  void RowsAboutToBeInserted(int first, int last) override;
  void RowsInserted() override;
  void RowsAboutToBeRemoved(int first, int last) override;
  void RowsRemoved() override;
  void CellsChanged(int left, int top, int right, int bottom) override;
  void TitlesChanged() override;
  void RowsAboutToBeReordered() override;
  void RowsReordered() override;
  void RowsAboutToBeReset() override;
  void RowsReset() override;

  // A cell as read aloud: its column's title with its text, "Телефон: 62-58-92".
  QString SpokenCell(int col, int row) const;

  Workspace& ws_;
};

}  // namespace abonix
