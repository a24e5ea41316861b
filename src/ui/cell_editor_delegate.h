#pragma once
// The in-place cell editor of the result grid: a line box that refuses what Windows-1251 cannot
// hold and reports to the grid when it takes a cell's text and when it gives the text back.

#include <QStyledItemDelegate>

namespace abonix {

class ResultGrid;

class CellEditorDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // Cells hold at most this many characters; a longer pasted text is not cut by opening it.
  static constexpr int kMaxCellLength = 255;

  explicit CellEditorDelegate(ResultGrid& grid);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  // The current cell of the focused grid wears a clear frame: the style's own dotted one is
  // hard to see.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ResultGrid& grid_;
};

}  // namespace abonix
