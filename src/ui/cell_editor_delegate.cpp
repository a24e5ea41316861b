#include "ui/cell_editor_delegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "ui/cp1251_validator.h"
#include "ui/result_grid.h"

namespace abonix {

namespace {
constexpr char kStarted[] = "abonixEditStarted";
}  // namespace

CellEditorDelegate::CellEditorDelegate(ResultGrid& grid)
    : QStyledItemDelegate(&grid), grid_(grid) {}

QWidget* CellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex&) const {
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  editor->setValidator(new Cp1251Validator(editor));
  return editor;
}

void CellEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* box = qobject_cast<QLineEdit*>(editor);
  // The view fills an open editor again whenever its cell changes, setting the cell included;
  // EditStart and what the user typed belong to the editor's start only.
  if (box == nullptr || box->property(kStarted).toBool()) return;
  box->setProperty(kStarted, true);
  const QString text = grid_.StringGrid1GetEditText(index.column(), index.row() + 1);
  box->setMaxLength(std::max<int>(kMaxCellLength, static_cast<int>(text.size())));
  box->setText(text);
}

void CellEditorDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                      const QModelIndex& index) const {
  if (auto* box = qobject_cast<QLineEdit*>(editor))
    grid_.StringGrid1SetEditText(index.column(), index.row() + 1, box->text());
}

bool CellEditorDelegate::eventFilter(QObject* watched, QEvent* event) {
  // Enter and Escape belong to the open editor, not to the window's default and cancel
  // shortcuts: claiming the override makes them arrive here as key presses.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
        key->key() == Qt::Key_Escape) {
      event->accept();
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(watched, event);
}

void CellEditorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (!(option.state & QStyle::State_HasFocus)) return;
  painter->save();
  painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
  painter->restore();
}

}  // namespace abonix
