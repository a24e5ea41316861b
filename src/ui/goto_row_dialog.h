#pragma once
// The go-to-row dialog: asks for a row number of the main window's grid. Created once; the main
// window disables itself, calls Open, scrolls on `goToRow` and enables itself on `closed`.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace abonix {

class Messenger;

class GoToRowDialog : public QDialog {
  Q_OBJECT
 public:
  // Refusals are shown through `messenger`, which must outlive the dialog.
  explicit GoToRowDialog(Messenger& messenger, QWidget* parent = nullptr);

  // Shows the dialog for a grid of `row_count` rows, the title row included. The field keeps
  // the text of the last time.
  void Open(int row_count);

  // Esc and the close box close as "&Отмена" does.
  void reject() override;

 public Q_SLOTS:
  void Button1Click();  // "&Перейти"
  void Button2Click();  // "&Отмена"

 Q_SIGNALS:
  // The grid's top row should become `row`, 1 to row count - 1.
  void goToRow(int row);
  void closed();

 private:
  Messenger& messenger_;
  int row_count_ = 0;
  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* Button1;
  QPushButton* Button2;
};

}  // namespace abonix
