/*
 * Draws a combo box whose closed face shows either an item's full text or its short caption,
 * whichever fits the edit field, while the open list always shows the full texts. AddItem keeps
 * short_texts_ in step with the item indexes and puts each hint in the item's tool-tip role. The
 * hint of the current item becomes the box's tool tip. minimumSizeHint lets layouts shrink the box
 * down to its widest caption, and showPopup widens the list to its widest item.
 */
#include "ui/mode_box.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace abonix {

ModeBox::ModeBox(QWidget* parent) : NamedComboBox(parent) {
  // Sized for its items once, when first shown: a box placed by hand keeps the width it is given.
  setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
  connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
    // An index of -1 (box emptied) clears the tip.
    setToolTip(i < 0 ? QString() : itemData(i, Qt::ToolTipRole).toString());
  });
}

void ModeBox::AddItem(const QString& text, const QString& short_text, const QString& hint) {
  // short_texts_ matches item indexes only for items added here; items added by plain addItem
  // leave it shorter.
  short_texts_.append(short_text);
  addItem(text);
  if (!hint.isEmpty()) setItemData(count() - 1, hint, Qt::ToolTipRole);
  // Adding the first item makes it current before its hint is stored, so the handler above set an
  // empty tip.
  if (count() == 1) setToolTip(hint);
}

QRect ModeBox::TextRect() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
}

QString ModeBox::ShownText() const {
  const int i = currentIndex();
  if (i < 0) return QString();
  const QString full = itemText(i);
  // A full text 120 px wide in a 90 px field shows the caption; an index past short_texts_ keeps
  // the full text.
  if (fontMetrics().horizontalAdvance(full) <= TextRect().width() || i >= short_texts_.size())
    return full;
  return short_texts_[i];
}

QSize ModeBox::minimumSizeHint() const {
  // Narrow enough for the widest short caption; the size hint asks for the full texts.
  int widest = 0;
  for (const QString& text : short_texts_)
    widest = std::max(widest, fontMetrics().horizontalAdvance(text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QSize hint = QComboBox::minimumSizeHint();
  // sizeFromContents adds the frame and arrow to the caption width; the height stays the base
  // hint's.
  const QSize need =
      style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, hint.height()), this);
  return {need.width(), hint.height()};
}

void ModeBox::showPopup() {
  FitPopupToItems(*this);
  QComboBox::showPopup();
}

void FitPopupToItems(QComboBox& box) {
  QAbstractItemView* list = box.view();
  // The scroll bar's width is reserved too, so a scroll bar never covers the widest text.
  list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                        list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
}

void ModeBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // Frame and arrow are drawn first; the label is drawn apart so its text can be swapped.
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  option.currentText = ShownText();
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace abonix
