#pragma once
// Refuses typed or pasted text that Windows-1251 cannot hold, with a hint under the box, so that
// nothing the user types is ever silently changed on its way into a search or a notebook.

#include <QValidator>

namespace abonix {

class Cp1251Validator : public QValidator {
  Q_OBJECT
 public:
  explicit Cp1251Validator(QObject* parent);
  State validate(QString& input, int& pos) const override;

  // The hint shown when a character is refused.
  static QString RefusalHint(const QString& character);
};

}  // namespace abonix
