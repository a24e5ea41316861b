#include "ui/secondary_dialog.h"

namespace abonix {

void SecondaryDialog::reject() {
  QDialog::reject();
  Q_EMIT closed();
}

}  // namespace abonix
