#pragma once
// A drop-down list that keeps its items' full texts but may be narrower than them: the closed box
// shows an item's short caption when the full one does not fit, and the open list is as wide as
// its widest item. Each item may carry a hint of what it means: the open list shows it over the
// item, the closed box over itself while the item is chosen, and assistive technology reads it as
// the box's description.

#include <QStringList>

#include "ui/accessibility.h"

namespace abonix {

class ModeBox : public NamedComboBox {
  Q_OBJECT
 public:
  explicit ModeBox(QWidget* parent = nullptr);

  // Adds an item with the text the list shows, the caption the closed box falls back on and its
  // hint.
  void AddItem(const QString& text, const QString& short_text, const QString& hint = QString());
  // What the closed box shows for the current item: its text when that fits, else its caption.
  QString ShownText() const;
  // The room the closed box gives its text.
  QRect TextRect() const;

  QSize minimumSizeHint() const override;
  void showPopup() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList short_texts_;
};

// The open list of box as wide as its widest item, whatever the width of the closed box.
void FitPopupToItems(QComboBox& box);

}  // namespace abonix
