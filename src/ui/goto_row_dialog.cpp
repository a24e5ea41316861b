/*
 * Builds the go-to-row dialog as a fixed-size window with a label, a field and two buttons, and
 * turns the field's text into a goToRow signal. Open records the row count and shows the dialog
 * without blocking. Button1Click has CheckGoToRow judge the text against that count. It then
 * either emits goToRow and closes, or shows the refusal and stays open. Esc and the close box run
 * Button2Click too, so closed is emitted whenever the dialog hides.
 */
#include "ui/goto_row_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "text/messenger.h"
#include "ui/owned_window.h"
#include "workspace/goto_row.h"

namespace abonix {

GoToRowDialog::GoToRowDialog(Messenger& messenger, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      messenger_(messenger) {
  setObjectName(QStringLiteral("FGoToStr"));
  StayEnabledWithOwner(this);
  setWindowTitle(QStringLiteral("Выбор строки"));

  Label1 = new QLabel(QStringLiteral("Номер строки"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Label1->setBuddy(Edit1);
  Button1 = new QPushButton(QStringLiteral("&Перейти"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  // Enter in the field presses "&Перейти".
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("&Отмена"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  connect(Button1, &QPushButton::clicked, this, &GoToRowDialog::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &GoToRowDialog::Button2Click);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* column = new QVBoxLayout(this);
  column->addWidget(Label1);
  column->addWidget(Edit1);
  column->addSpacing(4);
  column->addLayout(buttons);
  // The dialog takes the layout's size and cannot be resized by the user.
  column->setSizeConstraint(QLayout::SetFixedSize);
  Edit1->setMinimumWidth(200);
}

void GoToRowDialog::Open(int row_count) {
  // Kept for Button1Click, which judges each typed number against it.
  row_count_ = row_count;
  show();
  raise();
  activateWindow();
  Edit1->setFocus();
}

void GoToRowDialog::Button1Click() {
  const GoToRowAnswer answer = CheckGoToRow(Edit1->text().toStdString(), row_count_);
  switch (answer.verdict) {
    case GoToRowVerdict::kGo:
      // The row is sent while the dialog is still shown; closed follows from Button2Click.
      Q_EMIT goToRow(answer.row);
      Button2Click();
      break;
    // Text that is not a number is an error, while a number outside the grid is only a warning.
    // Either way the dialog stays open with the text for correcting.
    case GoToRowVerdict::kNotInteger:
      messenger_.ShowError(answer.message);
      break;
    case GoToRowVerdict::kOutOfRange:
      messenger_.ShowWarning(answer.message);
      break;
  }
}

void GoToRowDialog::Button2Click() {
  hide();
  Q_EMIT closed();
}

void GoToRowDialog::reject() {
  Button2Click();
}

}  // namespace abonix
