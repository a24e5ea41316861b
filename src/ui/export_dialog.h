#pragma once
// The export dialog: the format of the file ("CSV", "vCard 3.0", "vCard 4.0"), the CSV
// separator, whether only the selected rows go out, and the formula guard. Shown modal by
// "Файл" -> "Экспорт..."; the file name is asked next.

#include <QDialog>

#include "workspace/exchange_files.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace abonix {

class ExportDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ExportDialog(QWidget* parent = nullptr);

  // The boxes show choice; "Только выделенные строки" is offered when can_select.
  void SetChoice(const ExportChoice& choice, bool can_select);
  ExportChoice Choice() const;

 private:
  void FormatChanged();

  QLabel* LabelFormat;
  QComboBox* ComboBoxFormat;
  QLabel* LabelSeparator;
  QComboBox* ComboBoxSeparator;
  QCheckBox* CheckBoxSelected;
  QCheckBox* CheckBoxGuard;
  QPushButton* ButtonExport;
  QPushButton* ButtonCancel;
};

}  // namespace abonix
