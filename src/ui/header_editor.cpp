#include "ui/header_editor.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogue/phone_data.h"
#include "text/cp1251.h"
#include "ui/window_placement.h"

namespace abonix {
namespace {

QLabel* Label(const char* name, const QString& caption, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setBuddy(buddy);
  return label;
}

QComboBox* Box(const char* name, bool editable, int max_length, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(editable);
  // Typing into a city box must not add to its list.
  box->setInsertPolicy(QComboBox::NoInsert);
  if (editable) box->lineEdit()->setMaxLength(max_length);
  // Long format names show whole in the drop-down list, not by widening the window.
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(8);
  return box;
}

}  // namespace

HeaderEditor::HeaderEditor(QWidget* parent)
    : SecondaryDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                  Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Form9"));
  QFont larger = font();
  larger.setPixelSize(14);
  setFont(larger);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMaxLength(49);
  BoxFormat = Box("BoxFormat", false, 0, this);
  BoxType = Box("BoxType", false, 0, this);
  BoxType->setEnabled(false);
  BoxPhoneCode = Box("BoxPhoneCode", true, 11, this);
  BoxCityTitle = Box("BoxCityTitle", true, 25, this);
  Label1 = Label("Label1", QStringLiteral("Наименование"), Edit1, this);
  Label2 = Label("Label2", QStringLiteral("Формат"), BoxFormat, this);
  Label3 = Label("Label3", QStringLiteral("Тип"), BoxType, this);
  Label4 = Label("Label4", QStringLiteral("Код города"), BoxPhoneCode, this);
  Label5 = Label("Label5", QStringLiteral("Город"), BoxCityTitle, this);

  Button2 = new QPushButton(QStringLiteral("&Сохранить"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setDefault(true);
  Button1 = new QPushButton(QStringLiteral("&Отмена"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  connect(Button1, &QPushButton::clicked, this, &HeaderEditor::Button1Click);

  SaveDialog1 = new QFileDialog(this);
  SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
  SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog1->setDefaultSuffix(QStringLiteral("phn"));
  SaveDialog1->setNameFilter(QStringLiteral("Записная книжка (*.phn)"));

  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  N1 = MainMenu1->addMenu(QStringLiteral("&Файл"));
  N1->setObjectName(QStringLiteral("N1"));
  N2 = N1->addAction(QStringLiteral("&Сохранить"));
  N3 = N1->addAction(QStringLiteral("Сохранить &в..."));
  N4 = N1->addSeparator();
  N5 = N1->addAction(QStringLiteral("&Закрыть"));
  N2->setObjectName(QStringLiteral("N2"));
  N3->setObjectName(QStringLiteral("N3"));
  N4->setObjectName(QStringLiteral("N4"));
  N5->setObjectName(QStringLiteral("N5"));
  connect(N5, &QAction::triggered, this, &HeaderEditor::Button1Click);

  auto* fields = new QGridLayout;
  fields->addWidget(Label1, 0, 0);
  fields->addWidget(Edit1, 0, 1, 1, 3);
  fields->addWidget(Label2, 1, 0);
  fields->addWidget(BoxFormat, 1, 1);
  fields->addWidget(Label3, 1, 2);
  fields->addWidget(BoxType, 1, 3);
  fields->addWidget(Label4, 2, 0);
  fields->addWidget(BoxPhoneCode, 2, 1);
  fields->addWidget(Label5, 2, 2);
  fields->addWidget(BoxCityTitle, 2, 3);
  fields->setColumnStretch(1, 3);
  fields->setColumnStretch(3, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button2);
  buttons->addWidget(Button1);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(MainMenu1);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);

  // The client area below the menu is 475 by 200.
  setFixedSize(475, 200 + MainMenu1->sizeHint().height());
  CentreOnScreen(*this);
}

void HeaderEditor::FillLists(const TPhoneData& phone_data, const QStringList& phone_codes,
                             const QStringList& city_titles) {
  BoxFormat->clear();
  for (int code = 0; code <= phone_data.MaxFormat; ++code)
    BoxFormat->addItem(QString::fromStdString(Cp1251ToUtf8(phone_data.FormatNames[code].view())));
  BoxPhoneCode->clear();
  BoxPhoneCode->addItems(phone_codes);
  BoxCityTitle->clear();
  BoxCityTitle->addItems(city_titles);
}

void HeaderEditor::Button1Click() {
  reject();
}

}  // namespace abonix
