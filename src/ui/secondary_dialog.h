#pragma once
// What the secondary dialogs share: each is created once and hidden; cancelling or closing it
// hides it and says so, and the main window, disabled while a dialog is up, enables itself again.

#include <QDialog>

namespace abonix {

class SecondaryDialog : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;

  // The cancel button, Esc and the close box.
  void reject() override;

 Q_SIGNALS:
  void closed();
};

}  // namespace abonix
