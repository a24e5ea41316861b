#include "ui/secondary_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/window_placement.h"

namespace abonix {

void SecondaryDialog::reject() {
  QDialog::reject();
  Q_EMIT closed();
}

void SecondaryDialog::LayOutFieldsAndButtons(QLayout* fields, QWidget* default_button,
                                             QWidget* cancel_button) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(default_button);
  buttons->addWidget(cancel_button);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  CentreOnScreen(*this);
}

}  // namespace abonix
