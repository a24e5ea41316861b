/*
 * Forwards the workspace's change notices to Qt's model signals, pairing each begin with its end,
 * and reads cells from the workspace on every request. Each notice arrives in grid rows, which
 * lose one here because the title row is no model row. Removals, reorders and resets first emit
 * rowsAboutToChange, before the begin signal. This lets an open editor give its text back while
 * the rows it points at still exist.
 */
#include "ui/grid_model.h"

#include "ui/qt_text.h"

namespace abonix {

GridModel::GridModel(Workspace& ws, QObject* parent) : QAbstractTableModel(parent), ws_(ws) {
  // The model stays registered for its whole life; the destructor removes it, so the workspace
  // never calls a destroyed model.
  ws_.AddObserver(*this);
}

GridModel::~GridModel() {
  ws_.RemoveObserver(*this);
}

void GridModel::RowsAboutToBeInserted(int first, int last) {
  // Grid rows 3 to 5 become model rows 2 to 4.
  beginInsertRows({}, first - 1, last - 1);
}

void GridModel::RowsInserted() {
  endInsertRows();
}

void GridModel::RowsAboutToBeRemoved(int first, int last) {
  Q_EMIT rowsAboutToChange();
  beginRemoveRows({}, first - 1, last - 1);
}

void GridModel::RowsRemoved() {
  endRemoveRows();
}

void GridModel::CellsChanged(int left, int top, int right, int bottom) {
  // Columns pass unchanged; only rows shift by one. The accessible roles are listed because they
  // are built from the same cell text.
  Q_EMIT dataChanged(
      index(top - 1, left), index(bottom - 1, right),
      {Qt::DisplayRole, Qt::EditRole, Qt::AccessibleTextRole, Qt::AccessibleDescriptionRole});
}

void GridModel::TitlesChanged() {
  Q_EMIT headerDataChanged(Qt::Horizontal, 0, kGridColumns - 1);
}

void GridModel::RowsAboutToBeReordered() {
  Q_EMIT rowsAboutToChange();
  // Rows move under fixed positions: the selection stays where it is on screen.
  Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
}

void GridModel::RowsReordered() {
  Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void GridModel::RowsAboutToBeReset() {
  Q_EMIT rowsAboutToChange();
  beginResetModel();
}

void GridModel::RowsReset() {
  endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const {
  // A grid holding only its title row gives a model with 0 rows.
  return parent.isValid() ? 0 : RowCount() - 1;
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kGridColumns;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Back to grid numbering, in which row 0 holds the titles.
  const int row = index.row() + 1;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return FromCp1251(Cell(index.column(), row));
    case Qt::AccessibleTextRole:
      return SpokenCell(index.column(), row);
    case Qt::AccessibleDescriptionRole: {
      // The whole row, for a reader that announces the cell with its row.
      QStringList cells;
      for (int col = 0; col < kGridColumns; ++col)
        if (!Cell(col, row).empty()) cells << SpokenCell(col, row);
      return cells.join(QStringLiteral("; "));
    }
    default:
      return {};
  }
}

QString GridModel::SpokenCell(int col, int row) const {
  const QString text = FromCp1251(Cell(col, row));
  // A title of only spaces counts as none, and the text is then read alone.
  const QString title = FromCp1251(Cell(col, 0)).trimmed();
  return title.isEmpty() ? text : title + QStringLiteral(": ") + text;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The header shows only horizontal display text; there is no row header text.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= kGridColumns)
    return {};
  return FromCp1251(Cell(section, 0));
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Editable here; the grid's edit triggers decide when an editor actually opens.
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // checkIndex refuses an index that is out of range or from another model before anything is
  // written.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole) return false;
  const std::optional<std::string> bytes = ToCp1251(value.toString());
  if (!bytes) return false;
  // The workspace is handed grid numbering, one more than the model row.
  SetCell(index.column(), index.row() + 1, *bytes);
  return true;
}

}  // namespace abonix
