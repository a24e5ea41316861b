/*
 * Builds the add-record dialog: seven labelled one-line boxes, each refusing text Windows-1251
 * cannot hold, and an add and a cancel button. Adding emits addRecord with the seven texts in
 * field order and leaves the boxes filled; emptying them is left to ClearFields. Cancelling,
 * Escape and closing all go through reject, which empties the boxes and focuses the first before
 * the dialog closes. An event filter on each box turns Up and Down into moving between the boxes.
 */
#include "ui/add_record_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/cp1251_validator.h"
#include "ui/window_placement.h"

namespace abonix {

AddRecordDialog::AddRecordDialog(QWidget* parent)
    : SecondaryDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Form7"));
  setWindowTitle(QStringLiteral("Добавить запись"));

  // The order here fixes the indices of Labels, Edits and the addRecord array.
  const QString captions[7] = {QStringLiteral("Фамилия"),   QStringLiteral("Телефон"),
                               QStringLiteral("Улица"),     QStringLiteral("Дом"),
                               QStringLiteral("Квартира"),  QStringLiteral("День рождения"),
                               QStringLiteral("Примечание")};
  auto* fields = new QGridLayout;
  for (int i = 0; i < 7; ++i) {
    Labels[i] = new QLabel(captions[i], this);
    // Object names count from 1: Label1 to Label7 and Edit1 to Edit7.
    Labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    Edits[i] = new QLineEdit(this);
    Edits[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
    Edits[i]->setMinimumWidth(240);
    // Lets eventFilter see each box's key presses before the box handles them.
    Edits[i]->installEventFilter(this);
    Edits[i]->setValidator(new Cp1251Validator(Edits[i]));
    Labels[i]->setBuddy(Edits[i]);
    fields->addWidget(Labels[i], i, 0);
    fields->addWidget(Edits[i], i, 1);
  }

  Button1 = new QPushButton(QStringLiteral("&Добавить"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setToolTip(QStringLiteral("Добавить новую запись"));
  // Default button, so Enter in any box adds the record.
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("&Отмена"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  connect(Button1, &QPushButton::clicked, this, &AddRecordDialog::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &AddRecordDialog::Button2Click);

  LayOutFieldsAndButtons(fields, Button1, Button2);
}

void AddRecordDialog::reject() {
  // Emptied before closing, so the next opening starts with blank boxes and focus in the surname
  // box.
  ClearFields();
  SecondaryDialog::reject();
}

void AddRecordDialog::ClearFields() {
  for (QLineEdit* edit : Edits) edit->clear();
  Edits[0]->setFocus();
}

void AddRecordDialog::Button1Click() {
  std::array<QString, 7> fields;
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = Edits[i]->text();
  Q_EMIT addRecord(fields);
}

void AddRecordDialog::Button2Click() {
  reject();
}

bool AddRecordDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      // Up and Down walk the fields, round from the last to the first and back.
      for (int i = 0; i < 7; ++i) {
        if (Edits[i] != watched) continue;
        // Adding 6 steps back by one modulo 7: Down from the last box (6) gives 7 % 7 = 0, Up from
        // the first (0) gives 6, Up from 3 gives 9 % 7 = 2.
        const int next = (i + (key == Qt::Key_Down ? 1 : 6)) % 7;
        Edits[next]->setFocus(Qt::OtherFocusReason);
        // Consuming the key keeps the box from handling it as well.
        return true;
      }
    }
  }
  return SecondaryDialog::eventFilter(watched, event);
}

}  // namespace abonix
