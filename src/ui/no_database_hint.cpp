/*
 * Shows a word-wrapped label over a result grid's viewport, telling where databases go for a given
 * folder. The label is a child of the viewport. It lets the mouse through and follows the
 * viewport's size through an event filter that calls Place on each resize.
 */
#include "ui/no_database_hint.h"

#include <QEvent>
#include <QHeaderView>

#include "ui/result_grid.h"

namespace abonix {

QString NoDatabaseHint::Text(const std::string& folder) {
  // The folder arrives as UTF-8 bytes; both %1 marks receive it.
  const QString where = QString::fromUtf8(folder.c_str());
  return QStringLiteral(
             "В рабочей папке %1 нет ни одной базы данных.\n\n"
             "Положите в неё файлы баз (*.Phn) и файл улиц Street или укажите другую "
             "папку: abonix --folder ПАПКА.\n\n"
             "Пример города запишет команда: abonix-mkcity --folder %1")
      .arg(where);
}

NoDatabaseHint::NoDatabaseHint(ResultGrid& grid, const std::string& folder)
    : QLabel(Text(folder), grid.viewport()), grid_(grid) {
  setObjectName(QStringLiteral("NoDatabaseHint"));
  setWordWrap(true);
  setAlignment(Qt::AlignCenter);
  setTextInteractionFlags(Qt::NoTextInteraction);
  // Clicks pass through to the grid underneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // On the grid's own ground, so its lines do not run through the words.
  setForegroundRole(QPalette::Text);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  // Place runs now for the current size and again after each resize of the viewport.
  grid.viewport()->installEventFilter(this);
  Place();
  show();
}

bool NoDatabaseHint::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_.viewport() && event->type() == QEvent::Resize) Place();
  return QLabel::eventFilter(watched, event);
}

void NoDatabaseHint::Place() {
  // Below the title row, which scrolls with the others.
  QWidget* viewport = grid_.viewport();
  // Row 0's height is taken as the title row's height, and the label starts below it.
  const int top = grid_.rowHeight(0);
  const int margin = fontMetrics().averageCharWidth() * 2;
  // Two average characters of margin on each side; max(0) keeps a tiny viewport from giving
  // negative sizes.
  setGeometry(margin, top, std::max(0, viewport->width() - 2 * margin),
              std::max(0, viewport->height() - top));
}

}  // namespace abonix
