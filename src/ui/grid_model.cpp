#include "ui/grid_model.h"

#include "ui/qt_text.h"

namespace abonix {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridModel::SetRowCount(int rows) {
  rows = std::max(rows, 1);
  const int old = rows_.RowCount();
  if (rows > old) {
    beginInsertRows({}, old - 1, rows - 2);
    rows_.SetRowCount(rows);
    endInsertRows();
  } else if (rows < old) {
    Q_EMIT rowsAboutToChange();
    beginRemoveRows({}, rows - 1, old - 2);
    rows_.SetRowCount(rows);
    endRemoveRows();
  }
}

void GridModel::SetCell(int col, int row, std::string_view text) {
  if (col < 0 || col >= kGridColumns || row < 0 || row >= rows_.RowCount()) return;
  rows_.SetCell(col, row, text);
  if (row == 0) {
    Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
  } else {
    const QModelIndex cell = index(row - 1, col);
    Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
  }
}

void GridModel::SetRow(int row, const ResultRow& cells) {
  if (row < 0 || row >= rows_.RowCount()) return;
  rows_.SetRow(row, cells);
  if (row == 0)
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, kGridColumns - 1);
  else
    Q_EMIT dataChanged(index(row - 1, 0), index(row - 1, kGridColumns - 1),
                       {Qt::DisplayRole, Qt::EditRole});
}

void GridModel::RemoveRows(int first, int count) {
  first = std::max(first, 1);
  count = std::min(count, rows_.RowCount() - first);
  if (count <= 0) return;
  Q_EMIT rowsAboutToChange();
  beginRemoveRows({}, first - 1, first + count - 2);
  rows_.RemoveRows(first, count);
  endRemoveRows();
}

void GridModel::ChangeRows(const std::function<void(GridRows&)>& change) {
  Q_EMIT rowsAboutToChange();
  beginResetModel();
  change(rows_);
  if (rows_.RowCount() < 1) rows_.SetRowCount(1);
  endResetModel();
}

void GridModel::ClearCells(int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  right = std::min(right, kGridColumns - 1);
  top = std::max(top, 1);
  bottom = std::min(bottom, rows_.RowCount() - 1);
  if (left > right || top > bottom) return;
  Q_EMIT rowsAboutToChange();
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) rows_.SetCell(c, r, {});
  Q_EMIT dataChanged(index(top - 1, left), index(bottom - 1, right), {Qt::DisplayRole});
}

void GridModel::StringGridMsg(bool records) {
  rows_.StringGridMsg(records);
  Q_EMIT headerDataChanged(Qt::Horizontal, 0, kGridColumns - 1);
}

void GridModel::SortGridRows(int col, int L, int R) {
  Q_EMIT rowsAboutToChange();
  // Rows move under fixed positions: the selection stays where it is on screen.
  Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  rows_.SortGridRows(col, L, R);
  Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_.RowCount() - 1;
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kGridColumns;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return FromCp1251(rows_.Cell(index.column(), index.row() + 1));
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= kGridColumns)
    return {};
  return FromCp1251(rows_.Cell(section, 0));
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Editable here; the grid's edit triggers decide when an editor actually opens.
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole) return false;
  const std::optional<std::string> bytes = ToCp1251(value.toString());
  if (!bytes) return false;
  SetCell(index.column(), index.row() + 1, *bytes);
  return true;
}

}  // namespace abonix
