/*
 * Builds the dialog for creating a section: a file name, a section title and a choice of two
 * formats. The add button is enabled only while the file name is not empty, and it emits
 * addSection with the file name, the title and whether the second format is chosen. FillFormats
 * must run before the dialog is shown, since the format list starts empty. Each hide the program
 * itself causes empties both text boxes, while the format choice stays.
 */
#include "ui/create_dir_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogue/phone_data.h"
#include "text/cp1251.h"
#include "ui/cp1251_validator.h"
#include "ui/window_placement.h"

namespace abonix {

CreateDirDialog::CreateDirDialog(QWidget* parent)
    : SecondaryDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("FCreateDir"));
  setWindowTitle(QStringLiteral(" Создание раздела"));

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMinimumWidth(260);
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  // Each entry binds a label member by reference, so the loop below assigns Label1 to Label3
  // themselves.
  const struct {
    QLabel*& label;
    const char* name;
    QString caption;
    QWidget* buddy;
  } labels[] = {{Label1, "Label1", QStringLiteral("Имя файла"), Edit1},
                {Label2, "Label2", QStringLiteral("Название раздела"), Edit2},
                {Label3, "Label3", QStringLiteral("Формат"), ComboBox1}};
  auto* fields = new QGridLayout;
  int row = 0;
  for (const auto& l : labels) {
    l.label = new QLabel(l.caption, this);
    l.label->setObjectName(QString::fromLatin1(l.name));
    l.label->setBuddy(l.buddy);
    fields->addWidget(l.label, row, 0);
    fields->addWidget(l.buddy, row, 1);
    ++row;
  }

  Button1 = new QPushButton(QStringLiteral("&Добавить"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  // Disabled at start because the file name is empty; Edit1Change keeps it in step with every
  // change.
  Button1->setEnabled(false);
  Button2 = new QPushButton(QStringLiteral("&Отмена"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  connect(Edit1, &QLineEdit::textChanged, this, &CreateDirDialog::Edit1Change);
  connect(Button1, &QPushButton::clicked, this, &CreateDirDialog::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &CreateDirDialog::Button2Click);
  for (QLineEdit* edit : {Edit1, Edit2}) edit->setValidator(new Cp1251Validator(edit));
  // 255 characters are 255 bytes once in Windows-1251, which the validators make sure of.
  Edit2->setMaxLength(255);

  LayOutFieldsAndButtons(fields, Button1, Button2);
}

void CreateDirDialog::FillFormats(const TPhoneData& phone_data) {
  ComboBox1->clear();
  // List index 0 shows format name 1 and index 1 shows format name 5.
  for (int code : {1, 5})
    ComboBox1->addItem(QString::fromStdString(Cp1251ToUtf8(phone_data.FormatNames[code].view())));
  // The second format, name 5, is selected by default.
  ComboBox1->setCurrentIndex(1);
}

void CreateDirDialog::Edit1Change() {
  Button1->setEnabled(!Edit1->text().isEmpty());
}

void CreateDirDialog::Button1Click() {
  // Repeats the check behind the button's enabled state, so an empty file name never reaches
  // addSection.
  if (Edit1->text().isEmpty()) return;
  // The flag is true exactly when list index 1, format name 5, is chosen.
  Q_EMIT addSection(Edit1->text(), Edit2->text(), ComboBox1->currentIndex() == 1);
}

void CreateDirDialog::Button2Click() {
  reject();
}

void CreateDirDialog::hideEvent(QHideEvent* event) {
  SecondaryDialog::hideEvent(event);
  if (event->spontaneous()) return;  // minimised by the system, not hidden
  Edit1->clear();
  Edit2->clear();
}

}  // namespace abonix
