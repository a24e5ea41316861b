#pragma once
// What the secondary dialogs share: each is created once and hidden; cancelling or closing it
// hides it and says so, and the main window, disabled while a dialog is up, enables itself again.

#include <QDialog>

class QLayout;

namespace abonix {

class SecondaryDialog : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;

  // The cancel button, Esc and the close box.
  void reject() override;

 protected:
  // Shown, it holds on to the keyboard: where no window manager hands the activation over, a
  // closing file dialog can give it to the main window this dialog disabled, where every key would
  // be lost; the activation comes back here.
  void showEvent(QShowEvent* event) override;

  // The dialogs' one layout: the fields above, the two buttons at the bottom right; the dialog
  // takes the size they need and stands in the middle of the screen.
  void LayOutFieldsAndButtons(QLayout* fields, QWidget* default_button, QWidget* cancel_button);

 Q_SIGNALS:
  void closed();

 private:
  bool holds_keyboard_ = false;
};

}  // namespace abonix
