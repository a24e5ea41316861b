#pragma once
// The add-record dialog: seven one-line fields of a notebook record.

#include <array>

#include "ui/secondary_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace abonix {

class AddRecordDialog : public SecondaryDialog {
  Q_OBJECT
 public:
  explicit AddRecordDialog(QWidget* parent = nullptr);

  // Leaving empties the fields for the next opening.
  void reject() override;
  // "&Добавить": the record goes to whoever adds it; the fields are emptied once it is added.
  void Button1Click();
  // "&Отмена".
  void Button2Click();
  void ClearFields();

  // Top to bottom: surname, telephone, street, house, apartment, birthday, remark.
  std::array<QLabel*, 7> Labels{};
  std::array<QLineEdit*, 7> Edits{};
  QPushButton* Button1 = nullptr;  // "&Добавить"
  QPushButton* Button2 = nullptr;  // "&Отмена"

 Q_SIGNALS:
  void addRecord(const std::array<QString, 7>& fields);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace abonix
