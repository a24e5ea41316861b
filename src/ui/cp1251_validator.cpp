/*
 * Accepts an edit only when FirstCharacterOutsideCp1251 finds nothing in the whole text; otherwise
 * it refuses the edit and shows a hint naming the character just below the box that owns the
 * validator.
 */
#include "ui/cp1251_validator.h"

#include <QToolTip>
#include <QWidget>

#include "ui/qt_text.h"

namespace abonix {

Cp1251Validator::Cp1251Validator(QObject* parent) : QValidator(parent) {}

QValidator::State Cp1251Validator::validate(QString& input, int&) const {
  const QString bad = FirstCharacterOutsideCp1251(input);
  if (bad.isEmpty()) return Acceptable;
  // The hint appears only when the parent is a widget, placed at its bottom-left corner.
  if (auto* box = qobject_cast<QWidget*>(parent()))
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), RefusalHint(bad), box);
  return Invalid;
}

QString Cp1251Validator::RefusalHint(const QString& character) {
  return QStringLiteral("Символ «%1» не поддерживается справочником (кодировка Windows-1251).")
      .arg(character);
}

}  // namespace abonix
