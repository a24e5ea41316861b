/*
 * Builds the export options dialog and maps its widgets to and from an ExportChoice. SetChoice
 * fills the widgets before the dialog runs, and Choice reads them back once it is accepted. The
 * format box's index is the ExportFormat value and the separator box's index is a position in
 * kSeparators, so the order of their items must stay matched. Changing the format enables the
 * separator and the formula guard for CSV alone.
 */
#include "ui/export_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace abonix {

namespace {

// In the order of the separator box's items: semicolon, comma, tab.
constexpr char kSeparators[] = {';', ',', '\t'};

}  // namespace

// With CustomizeWindowHint, only the listed title bar parts appear: title, system menu and close
// button, without minimise or maximise.
ExportDialog::ExportDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FExport"));
  setWindowTitle(QStringLiteral("Экспорт"));

  ComboBoxFormat = new QComboBox(this);
  ComboBoxFormat->setObjectName(QStringLiteral("ComboBoxFormat"));
  ComboBoxFormat->addItems({QStringLiteral("CSV (таблица для Excel, LibreOffice)"),
                            QStringLiteral("vCard 3.0 (адресная книга)"),
                            QStringLiteral("vCard 4.0 (адресная книга)")});
  // The & marks the Alt letter, and the buddy sends the focus to the box it labels.
  LabelFormat = new QLabel(QStringLiteral("&Формат:"), this);
  LabelFormat->setBuddy(ComboBoxFormat);
  ComboBoxSeparator = new QComboBox(this);
  ComboBoxSeparator->setObjectName(QStringLiteral("ComboBoxSeparator"));
  ComboBoxSeparator->addItems({QStringLiteral("точка с запятой ( ; )"),
                               QStringLiteral("запятая ( , )"), QStringLiteral("табуляция")});
  LabelSeparator = new QLabel(QStringLiteral("&Разделитель:"), this);
  LabelSeparator->setBuddy(ComboBoxSeparator);
  CheckBoxSelected = new QCheckBox(QStringLiteral("Только в&ыделенные строки"), this);
  CheckBoxSelected->setObjectName(QStringLiteral("CheckBoxSelected"));
  CheckBoxGuard = new QCheckBox(QStringLiteral("&Защита от формул"), this);
  CheckBoxGuard->setObjectName(QStringLiteral("CheckBoxGuard"));
  CheckBoxGuard->setToolTip(
      QStringLiteral("Ячейка, которая начинается с «=», «+», «-» или «@» и не является номером "
                     "телефона, записывается с «'» впереди: таблица покажет её как текст и не "
                     "выполнит как формулу"));
  // Each box widens to its longest item.
  for (QComboBox* box : {ComboBoxFormat, ComboBoxSeparator})
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);

  ButtonExport = new QPushButton(QStringLiteral("&Экспорт..."), this);
  ButtonExport->setObjectName(QStringLiteral("ButtonExport"));
  // Enter presses "&Экспорт...".
  ButtonExport->setDefault(true);
  ButtonCancel = new QPushButton(QStringLiteral("&Отмена"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  connect(ButtonExport, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Keeps the enabling in step with the format as the user changes it.
  connect(ComboBoxFormat, &QComboBox::currentIndexChanged, this, &ExportDialog::FormatChanged);

  auto* form = new QFormLayout;
  form->addRow(LabelFormat, ComboBoxFormat);
  form->addRow(LabelSeparator, ComboBoxSeparator);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ButtonExport);
  buttons->addWidget(ButtonCancel);
  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addWidget(CheckBoxSelected);
  column->addWidget(CheckBoxGuard);
  column->addSpacing(4);
  column->addLayout(buttons);
  // The dialog takes its layout's size and cannot be resized.
  column->setSizeConstraint(QLayout::SetFixedSize);
}

void ExportDialog::SetChoice(const ExportChoice& choice, bool can_select) {
  // The enum value is used as the row; the item order above defines the mapping, with CSV first.
  ComboBoxFormat->setCurrentIndex(static_cast<int>(choice.format));
  int separator = 0;
  // A separator not in the table leaves row 0: a '|' shows as semicolon.
  for (int i = 0; i < 3; ++i)
    if (kSeparators[i] == choice.separator) separator = i;
  ComboBoxSeparator->setCurrentIndex(separator);
  CheckBoxSelected->setEnabled(can_select);
  // Without a selection to offer, the box is unchecked as well as disabled, so Choice reports
  // selected_only as false.
  CheckBoxSelected->setChecked(can_select && choice.selected_only);
  CheckBoxGuard->setChecked(choice.guard_formulas);
  // Called directly because setCurrentIndex emits no change when the index stays the same, which
  // would leave the enabling from an earlier format.
  FormatChanged();
  ComboBoxFormat->setFocus();
}

ExportChoice ExportDialog::Choice() const {
  ExportChoice choice;
  choice.format = static_cast<ExportFormat>(ComboBoxFormat->currentIndex());
  // Read whatever the format is: a disabled box keeps its item and a disabled guard its check.
  choice.separator = kSeparators[ComboBoxSeparator->currentIndex()];
  choice.selected_only = CheckBoxSelected->isChecked();
  choice.guard_formulas = CheckBoxGuard->isChecked();
  return choice;
}

void ExportDialog::FormatChanged() {
  // Row 0 is CSV; both vCard rows disable the CSV-only options.
  const bool csv = ComboBoxFormat->currentIndex() == 0;
  LabelSeparator->setEnabled(csv);
  ComboBoxSeparator->setEnabled(csv);
  CheckBoxGuard->setEnabled(csv);
}

}  // namespace abonix
