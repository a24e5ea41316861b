#pragma once
// The grid's cells as a Qt table model. Grid row r (row 0 = titles) is model row r - 1; the
// titles are the horizontal header. Cells stay Windows-1251 in GridRows and become QString only
// when a view asks for them. Every change goes through here so that views hear of it exactly.

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <functional>
#include <string_view>

#include "search/grid_rows.h"
#include "search/result_sink.h"

namespace abonix {

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridModel(QObject* parent = nullptr);

  // Read access to the cells; change them through the methods below.
  const GridRows& Rows() const { return rows_; }

  int RowCount() const { return rows_.RowCount(); }
  void SetRowCount(int rows);
  std::string_view Cell(int col, int row) const { return rows_.Cell(col, row); }
  void SetCell(int col, int row, std::string_view text);
  void SetRow(int row, const ResultRow& cells);
  void RemoveRows(int first, int count);
  // Many rows changed at once through the core's rules (pasting, deleting, the section list):
  // views take the rows afresh.
  void ChangeRows(const std::function<void(GridRows&)>& change);
  // Empties the cells of columns left to right, rows top to bottom.
  void ClearCells(int left, int top, int right, int bottom);

  // Which title set row 0 shows: the records' (true) or the section list's (false).
  void StringGridMsg(bool records);
  bool RecordTitles() const { return rows_.RecordTitles(); }

  std::array<bool, kGridColumns>& SortAsNumber() { return rows_.SortAsNumber; }
  void SortGridRows(int col, int L, int R);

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
  GridRows rows_;
};

}  // namespace abonix
