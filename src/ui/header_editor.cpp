#include "ui/header_editor.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "catalogue/header_edit.h"
#include "catalogue/phone_data.h"
#include "text/cp1251.h"
#include "text/io_error.h"
#include "text/messenger.h"
#include "ui/cp1251_validator.h"
#include "ui/file_type_names.h"
#include "ui/qt_text.h"
#include "ui/window_placement.h"
#include "workspace/program_data.h"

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
  if (editable) {
    box->lineEdit()->setMaxLength(max_length);
    box->lineEdit()->setValidator(new Cp1251Validator(box->lineEdit()));
  }
  // Long format names show whole in the drop-down list, not by widening the window.
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(8);
  return box;
}

// File names as the system has them, and back for the eye.
std::string SystemPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}
QString ShownPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

// Shows text in an editable box, with its list item chosen when it has one.
void ShowInBox(QComboBox* box, const QString& text) {
  box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
  box->setEditText(text);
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
  Edit1->setMaxLength(kHeaderTitleMax);
  Edit1->setValidator(new Cp1251Validator(Edit1));
  BoxFormat = Box("BoxFormat", false, 0, this);
  BoxType = Box("BoxType", false, 0, this);
  BoxType->setEnabled(false);
  // It holds nothing: room for the code beside it.
  BoxType->setMinimumContentsLength(3);
  BoxPhoneCode = Box("BoxPhoneCode", true, kHeaderCityCodeMax, this);
  BoxCityTitle = Box("BoxCityTitle", true, kHeaderCityNameMax, this);
  Label1 = Label("Label1", QStringLiteral("Наименование"), Edit1, this);
  Label2 = Label("Label2", QStringLiteral("Формат"), BoxFormat, this);
  Label3 = Label("Label3", QStringLiteral("Тип"), BoxType, this);
  Label4 = Label("Label4", QStringLiteral("Код города"), BoxPhoneCode, this);
  Label5 = Label("Label5", QStringLiteral("Город"), BoxCityTitle, this);

  Button2 = new QPushButton(QStringLiteral("&Сохранить"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setDefault(true);
  connect(Button2, &QPushButton::clicked, this, &HeaderEditor::N2Click);
  Button1 = new QPushButton(QStringLiteral("&Отмена"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  connect(Button1, &QPushButton::clicked, this, &HeaderEditor::Button1Click);

  SaveDialog1 = new QFileDialog(this);
  SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
  SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog1->setDefaultSuffix(QStringLiteral("phn"));
  SaveDialog1->setNameFilter(QStringLiteral("Записная книжка (*.phn)"));
  // Only a header is written into a file that exists: nothing to confirm.
  SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
  UseFileTypeNames(*SaveDialog1);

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
  connect(N2, &QAction::triggered, this, &HeaderEditor::N2Click);
  connect(N3, &QAction::triggered, this, &HeaderEditor::N3Click);
  connect(N5, &QAction::triggered, this, &HeaderEditor::Button1Click);

  // The title, the format and the city name over the whole width, for the longest of them.
  auto* fields = new QGridLayout;
  fields->addWidget(Label1, 0, 0);
  fields->addWidget(Edit1, 0, 1, 1, 3);
  fields->addWidget(Label2, 1, 0);
  fields->addWidget(BoxFormat, 1, 1, 1, 3);
  fields->addWidget(Label3, 2, 0);
  fields->addWidget(BoxType, 2, 1);
  fields->addWidget(Label4, 2, 2);
  fields->addWidget(BoxPhoneCode, 2, 3);
  fields->addWidget(Label5, 3, 0);
  fields->addWidget(BoxCityTitle, 3, 1, 1, 3);
  fields->setColumnStretch(1, 1);
  fields->setColumnStretch(3, 1);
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

bool HeaderEditor::Open(ProgramData& program_data, Messenger& messenger, const std::string& path) {
  data_ = &program_data;
  messenger_ = &messenger;
  THeader& header = program_data.PhoneData.HeaderBuffer;
  if (const char* problem = HeaderReadProblem(ReadHeader(header, path))) {
    messenger.ShowError(problem);
    return false;
  }
  file_name_ = path;
  format_read_ = HeaderFormat(header);

  setWindowTitle(ShownPath(HeaderEditorCaption(path, program_data.ProgramFolder)));
  Edit1->setText(FromCp1251(HeaderTitle(header).view()));
  // A code without a name shows no format at all.
  BoxFormat->setCurrentIndex(format_read_ < BoxFormat->count() ? format_read_ : -1);
  ShowInBox(BoxPhoneCode, FromCp1251(HeaderCityCode(header).view()));
  ShowInBox(BoxCityTitle, FromCp1251(HeaderCityName(header).view()));
  // Long texts show their beginning.
  for (QLineEdit* field : {Edit1, BoxPhoneCode->lineEdit(), BoxCityTitle->lineEdit()})
    field->setCursorPosition(0);
  Edit1->setFocus();
  show();
  raise();
  activateWindow();
  return true;
}

void HeaderEditor::N2Click() {
  if (!file_name_.empty()) SaveTo(file_name_);
}

void HeaderEditor::N3Click() {
  if (!data_) return;
  SaveDialog1->setDirectory(ShownPath(data_->ProgramFolder));
  if (SaveDialog1->exec() != QDialog::Accepted) return;
  const QStringList chosen = SaveDialog1->selectedFiles();
  if (!chosen.isEmpty()) SaveTo(SystemPath(chosen.first()));
}

void HeaderEditor::SaveTo(const std::string& path) {
  if (!data_ || !messenger_) return;
  // The boxes take no character the files cannot hold; should one get in all the same, nothing is
  // written rather than a changed text.
  std::optional<std::string> texts[3];
  const QString shown[3] = {Edit1->text(), BoxPhoneCode->currentText(),
                            BoxCityTitle->currentText()};
  for (int i = 0; i < 3; ++i) {
    texts[i] = ToCp1251(shown[i]);
    if (!texts[i]) {
      messenger_->ShowWarning(
          Cp1251Validator::RefusalHint(FirstCharacterOutsideCp1251(shown[i])).toStdString());
      return;
    }
  }
  const std::uint8_t format = FormatCodeToSave(BoxFormat->currentIndex(), format_read_);
  try {
    WriteHeader(data_->PhoneData.HeaderBuffer, path, Text255(*texts[0]), format, Text255(*texts[1]),
                Text255(*texts[2]));
  } catch (const IoError& e) {
    // Nothing was saved: the editor stays, with what the user typed.
    messenger_->ShowError(e.what());
    return;
  }
  try {
    data_->PhoneData.LoadCatalogue(data_->ProgramFolder, *messenger_);
  } catch (const IoError& e) {
    // The header is saved; only the catalogue could not follow.
    messenger_->ShowError(e.what());
  }
  accept();
  Q_EMIT closed();
}

void HeaderEditor::Button1Click() {
  reject();
}

}  // namespace abonix
