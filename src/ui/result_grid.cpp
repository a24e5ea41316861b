#include "ui/result_grid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollBar>
#include <cmath>

#include "ui/cell_editor_delegate.h"
#include "ui/qt_text.h"
#include "workspace/settings.h"
#include "workspace/settings_file.h"

namespace abonix {

namespace {

constexpr double kDragDistance = 5;
constexpr int kNumberColumn = 0, kPhoneColumn = 5;
// A telephone with its city code, as notebooks keep them (a four-digit code, seven digits): the
// telephone column shows it whole.
constexpr const char* kPhoneSample = "(8312) 7-77-77-77";

// The titles, with the sort mark after the text of the sorted column.
class SortMarkHeader : public QHeaderView {
 public:
  SortMarkHeader(const ResultGrid& grid) : QHeaderView(Qt::Horizontal), grid_(grid) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
    painter->save();
    QHeaderView::paintSection(painter, rect, logical);
    painter->restore();
    if (logical != grid_.SortColumn || !rect.isValid()) return;
    const QString title = model()->headerData(logical, Qt::Horizontal).toString();
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // A small upward triangle: ascending order, the only one there is.
    const qreal x = rect.left() + margin + grid_.TextWidthOf(title) + 5;
    const qreal w = 7;
    const qreal h = 4;
    const qreal y = rect.top() + (rect.height() - h) / 2;
    if (x + w > rect.right()) return;
    QPainterPath mark;
    mark.moveTo(x, y + h);
    mark.lineTo(x + w, y + h);
    mark.lineTo(x + w / 2, y);
    mark.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::ButtonText));
    painter->drawPath(mark);
    painter->restore();
  }

 private:
  const ResultGrid& grid_;
};

}  // namespace

ResultGrid::ResultGrid(GridModel& model, QWidget* parent) : QTableView(parent), model_(model) {
  setObjectName(QStringLiteral("StringGrid1"));
  setHorizontalHeader(new SortMarkHeader(*this));
  setModel(&model_);

  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  const int dpi = s ? qRound(s->logicalDotsPerInch()) : 96;

  QHeaderView* titles = horizontalHeader();
  titles->setMinimumSectionSize(1);
  titles->setSectionsMovable(true);
  titles->setFirstSectionMovable(true);
  titles->setSectionsClickable(false);
  titles->setSectionResizeMode(QHeaderView::Interactive);
  titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  titles->setHighlightSections(false);
  titles->setStretchLastSection(false);
  // The designed widths, or wide enough for the title and its sort mark where the font needs more.
  const QFontMetrics title_metrics = titles->fontMetrics();
  const int title_room = 2 * title_metrics.horizontalAdvance(QLatin1Char('M'));
  for (int c = 0; c < kGridColumns; ++c) {
    const QString title = model_.headerData(c, Qt::Horizontal).toString();
    int width = std::max(kDesignedGridColWidths[static_cast<std::size_t>(c)] * dpi / 96,
                         title_metrics.horizontalAdvance(title) + title_room);
    if (c == kPhoneColumn) width = std::max(width, CellWidthFor(QString::fromUtf8(kPhoneSample)));
    setColumnWidth(c, width);
  }
  connect(&model_, &QAbstractItemModel::rowsInserted, this, &ResultGrid::FitRowNumbers);
  connect(&model_, &QAbstractItemModel::modelReset, this, &ResultGrid::FitRowNumbers);

  QHeaderView* rows = verticalHeader();
  rows->hide();
  rows->setMinimumSectionSize(1);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(dpi * kDesignedGridRowHeight / 96);

  setShowGrid(true);
  setWordWrap(false);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setContextMenuPolicy(Qt::CustomContextMenu);
  setItemDelegate(new CellEditorDelegate(*this));
  connect(&model_, &GridModel::rowsAboutToChange, this, &ResultGrid::EndEditing);
  SetGridOptions(GridOptions::ResultLayout);

  viewport()->installEventFilter(this);
  titles->viewport()->installEventFilter(this);
}

void ResultGrid::setSelectionModel(QItemSelectionModel* selection) {
  QTableView::setSelectionModel(selection);
  horizontalHeader()->setSelectionModel(&titles_selection_);
}

void ResultGrid::SetGridOptions(GridOptions options) {
  options_ = options;
  const bool rows = options == GridOptions::ResultLayout || options == GridOptions::RowBlockLayout;
  setSelectionBehavior(rows ? SelectRows : SelectItems);
  // Tab never walks the cells: it leaves the grid, as in every other control.
  setTabKeyNavigation(false);
  setEditTriggers(options == GridOptions::EditLayout ? AllEditTriggers : NoEditTriggers);
}

bool ResultGrid::RowSelect() const {
  return selectionBehavior() == SelectRows;
}

void ResultGrid::BeginSort(int col) {
  model_.Sort(col);
}

void ResultGrid::SetSortColumn(int col) {
  SortColumn = col;
  horizontalHeader()->viewport()->update();
}

void ResultGrid::N10Click() {
  const GridRect s = Selection();
  const GridRows& rows = model_.Rows();
  // The clipboard is handed its text once: its UTF-8 length counted first, then the bytes
  // written straight into the array it keeps (and frees when the clipboard changes hands).
  qsizetype length = 0;
  rows.ForEachCopyPiece(s.Left, s.Right, s.Top, s.Bottom,
                        [&length](std::string_view piece) { length += Utf8Length(piece); });
  QByteArray text(length, Qt::Uninitialized);
  char* out = text.data();
  rows.ForEachCopyPiece(
      s.Left, s.Right, s.Top, s.Bottom,
      [&out](std::string_view piece) { out = WriteUtf8(piece, out); },
      [this](int done) { Q_EMIT statusText(1, QStringLiteral(" Копирование %1").arg(done)); });
  auto* mime = new QMimeData;
  mime->setData(QStringLiteral("text/plain"), text);
  text = QByteArray();
  QGuiApplication::clipboard()->setMimeData(mime);
  Q_EMIT statusText(1, QString());
}

bool ResultGrid::N12Click() {
  const GridRect s = Selection();
  if (vertical_block_) {
    SetGridOptions(GridOptions::RowBlockLayout);
    SetSelection({0, s.Top, kGridColumns - 1, s.Bottom});
  } else {
    SetGridOptions(GridOptions::CellBlockLayout);
    // The right column becomes 0: the block spans column 0 to the former left column.
    SetSelection({0, s.Top, s.Left, s.Bottom});
  }
  vertical_block_ = !vertical_block_;
  return vertical_block_;
}

void ResultGrid::N13Click() {
  SetSelection({0, 1, kGridColumns - 1, model_.RowCount() - 1});
}

void ResultGrid::SetTopRow(int n) {
  if (n < 1 || n >= model_.RowCount()) return;
  executeDelayedItemsLayout();
  const int col = currentIndex().isValid() ? currentIndex().column() : 0;
  scrollTo(model_.index(n - 1, col), PositionAtTop);
}

int ResultGrid::TopRow() const {
  int row = rowAt(0);
  if (row < 0) return 1;
  // Scrolled to the end, the view shows the last row whole and the top one cut.
  if (rowViewportPosition(row) < 0 && row + 1 < model_.rowCount()) ++row;
  return row + 1;
}

int ResultGrid::VisibleRowCount() {
  executeDelayedItemsLayout();  // scroll bars that the last rows brought take their room now
  const int height = verticalHeader()->defaultSectionSize();
  return height > 0 ? viewport()->height() / height : 0;
}

void ResultGrid::RepaintNow() {
  executeDelayedItemsLayout();
  updateGeometries();
  horizontalHeader()->viewport()->repaint();
  viewport()->repaint();
}

GridRect ResultGrid::Selection() const {
  const QItemSelection selection = selectionModel()->selection();
  if (selection.isEmpty()) {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return {};
    return {current.column(), current.row() + 1, current.column(), current.row() + 1};
  }
  GridRect r{kGridColumns, model_.RowCount(), -1, -1};
  for (const QItemSelectionRange& range : selection) {
    r.Left = std::min(r.Left, range.left());
    r.Right = std::max(r.Right, range.right());
    r.Top = std::min(r.Top, range.top() + 1);
    r.Bottom = std::max(r.Bottom, range.bottom() + 1);
  }
  return r;
}

void ResultGrid::SetSelection(const GridRect& rect) {
  const int last = model_.RowCount() - 1;
  const int top = std::max(1, std::min(rect.Top, rect.Bottom));
  const int bottom = std::min(last, std::max(rect.Top, rect.Bottom));
  const int left = std::max(0, std::min(rect.Left, rect.Right));
  const int right = std::min(kGridColumns - 1, std::max(rect.Left, rect.Right));
  if (top > bottom || left > right) return;
  const QModelIndex first = model_.index(top - 1, left);
  // The view stays where it is: a new current cell would scroll it there (after a paste, back to
  // the first pasted row, away from the last one the paste scrolled to).
  const int across = horizontalScrollBar()->value();
  const int down = verticalScrollBar()->value();
  selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
  selectionModel()->select(QItemSelection(first, model_.index(bottom - 1, right)),
                           QItemSelectionModel::ClearAndSelect);
  horizontalScrollBar()->setValue(across);
  verticalScrollBar()->setValue(down);
}

void ResultGrid::ChooseFirstRow() {
  SetSelection({0, 1, kGridColumns - 1, 1});
  // The panel may have held the focus; the arrows and Enter now choose.
  setFocus();
}

QPoint ResultGrid::CellAt(QPoint grid_pos) const {
  const QHeaderView* titles = horizontalHeader();
  const QPoint in_titles = titles->viewport()->mapFrom(this, grid_pos);
  if (titles->isVisible() && titles->viewport()->rect().contains(in_titles)) {
    const int col = titles->logicalIndexAt(in_titles.x());
    return col < 0 ? QPoint(-1, -1) : QPoint(col, 0);
  }
  const QPoint in_cells = viewport()->mapFrom(this, grid_pos);
  if (!viewport()->rect().contains(in_cells)) return {-1, -1};
  const QModelIndex index = indexAt(in_cells);
  return index.isValid() ? QPoint(index.column(), index.row() + 1) : QPoint(-1, -1);
}

int ResultGrid::CellWidthFor(const QString& text) const {
  // Item views keep this margin on either side of a cell's text; the grid line takes a pixel.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  return fontMetrics().horizontalAdvance(text) + 2 * margin + (showGrid() ? 1 : 0);
}

void ResultGrid::FitRowNumbers() {
  const int need = CellWidthFor(QString::number(std::max(model_.RowCount() - 1, 0)));
  if (columnWidth(kNumberColumn) < need) setColumnWidth(kNumberColumn, need);
}

int ResultGrid::TextWidthOf(const QString& text) const {
  return horizontalHeader()->fontMetrics().horizontalAdvance(text);
}

void ResultGrid::StringGrid1MouseDown(Qt::MouseButton button, bool double_click, QPoint pos) {
  PressX = pos.x();
  PressY = pos.y();
  const QPoint cell = CellAt(pos);
  PressCol = cell.x();
  PressRow = cell.y();

  if (button == Qt::RightButton) {
    const GridRect s = Selection();
    const bool inside =
        PressCol >= s.Left && PressCol <= s.Right && PressRow >= s.Top && PressRow <= s.Bottom;
    if (!inside && PressCol >= 1 && PressCol < kGridColumns && PressRow >= 1 &&
        PressRow < model_.RowCount()) {
      if (RowSelect())
        SetSelection({0, PressRow, kGridColumns - 1, PressRow});
      else
        SetSelection({PressCol, PressRow, PressCol, PressRow});
    }
  }
  if (double_click && PressRow >= 1) StartEditing();
  if (double_click) Q_EMIT cellDoubleClicked(PressCol, PressRow);
}

void ResultGrid::StringGrid1MouseMove(QPoint pos) {
  if (std::hypot(pos.x() - PressX, pos.y() - PressY) > kDragDistance) {
    PressCol = -1;
    PressRow = -1;
  }
}

void ResultGrid::StringGrid1MouseUp(QPoint) {
  if (PressRow == 0 && PressCol != SortColumn) {
    SetSortColumn(PressCol);
    BeginSort(PressCol);
    RepaintNow();
  }
}

bool ResultGrid::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || (widget != viewport() && widget != horizontalHeader()->viewport()))
    return QTableView::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* e = static_cast<QMouseEvent*>(event);
      const bool double_click = event->type() == QEvent::MouseButtonDblClick;
      StringGrid1MouseDown(e->button(), double_click, widget->mapTo(this, e->position().toPoint()));
      // A right click selects by the rules above, not by the view's own; a double click that
      // opened the editor is done.
      return e->button() == Qt::RightButton || (double_click && state() == EditingState);
    }
    case QEvent::MouseMove:
      StringGrid1MouseMove(
          widget->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint()));
      break;
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      StringGrid1MouseUp(widget->mapTo(this, e->position().toPoint()));
      return e->button() == Qt::RightButton;
    }
    default:
      break;
  }
  return QTableView::eventFilter(watched, event);
}

void ResultGrid::SetSectionOpenQuery(std::function<bool()> query) {
  section_open_ = std::move(query);
}

bool ResultGrid::StartEditing() {
  if (state() == EditingState) return true;
  if (!SectionOpen() || RowSelect()) return false;
  return OpenEditor(AllEditTriggers, nullptr);
}

bool ResultGrid::OpenEditor(EditTrigger trigger, QEvent* event) {
  const QModelIndex cell = currentIndex();
  if (!cell.isValid()) return false;
  SetGridOptions(GridOptions::EditLayout);
  scrollTo(cell);
  if (edit(cell, trigger, event)) {
    // F2, Enter and a double click show the text with the cursor after it, as spreadsheets do;
    // a typed key (event) has replaced the text.
    if (event == nullptr) {
      if (auto* box = qobject_cast<QLineEdit*>(indexWidget(cell))) {
        box->deselect();
        box->end(false);
      }
    }
    return true;
  }
  SetGridOptions(GridOptions::SectionLayout);
  return false;
}

void ResultGrid::EndEditing() {
  if (state() != EditingState) return;
  QWidget* editor = indexWidget(model_.index(EditStart.Row - 1, EditStart.Col));
  if (editor == nullptr) return;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QString ResultGrid::StringGrid1GetEditText(int col, int row) {
  EditStart = {std::string(model_.Cell(col, row)), row, col};
  return FromCp1251(EditStart.Text);
}

bool ResultGrid::StringGrid1SetEditText(int col, int row, const QString& text) {
  const bool taken = model_.setData(model_.index(row - 1, col), text, Qt::EditRole);
  if (SectionOpen()) SetGridOptions(GridOptions::SectionLayout);
  return taken;
}

bool ResultGrid::StringGrid1KeyDown(QKeyEvent* event) {
  if (state() == EditingState || !SectionOpen() || RowSelect()) return false;
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
    const GridRect s = Selection();
    if (s.Top < 1 || s.Top >= model_.RowCount()) return true;
    model_.SetCell(s.Left, s.Top, {});
    return true;
  }
  if (event->key() == Qt::Key_F2 && modifiers == Qt::NoModifier) {
    StartEditing();
    return true;
  }
  // A typed character opens the editor and replaces the cell's text, as in any spreadsheet.
  // Cursor keys, Tab and paging keep moving the current cell.
  const QString text = event->text();
  if (text.isEmpty() || !text.front().isPrint() ||
      (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  return OpenEditor(AnyKeyPressed, event);
}

void ResultGrid::keyPressEvent(QKeyEvent* event) {
  if (StringGrid1KeyDown(event)) {
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void ResultGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Tab does not move between cells while editing: it commits, and the focus goes on along the
  // window as it does from the grid between edits.
  const bool tab = hint == QAbstractItemDelegate::EditNextItem ||
                   hint == QAbstractItemDelegate::EditPreviousItem;
  QTableView::closeEditor(editor, tab ? QAbstractItemDelegate::NoHint : hint);
  if (SectionOpen()) {
    if (hint == QAbstractItemDelegate::RevertModelCache)
      model_.SetCell(EditStart.Col, EditStart.Row, EditStart.Text);
    if (options_ == GridOptions::EditLayout) SetGridOptions(GridOptions::SectionLayout);
  }
  if (tab) QTableView::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

}  // namespace abonix
