#pragma once
// The new-section dialog: file name, title and layout of a new notebook section.

#include "ui/secondary_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace abonix {

class TPhoneData;

class CreateDirDialog : public SecondaryDialog {
  Q_OBJECT
 public:
  explicit CreateDirDialog(QWidget* parent = nullptr);

  // The two notebook layouts, fixed and packed, as the list's items; the packed one selected.
  void FillFormats(const TPhoneData& phone_data);

  // "&Добавить" can be pressed only while there is a file name.
  void Edit1Change();
  // "&Отмена".
  void Button2Click();

  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;  // file name
  QLabel* Label2 = nullptr;
  QLineEdit* Edit2 = nullptr;  // section title
  QLabel* Label3 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // layout
  QPushButton* Button1 = nullptr;  // "&Добавить"
  QPushButton* Button2 = nullptr;  // "&Отмена"

 protected:
  // However the dialog is hidden, its texts are emptied; the layout chosen stays.
  void hideEvent(QHideEvent* event) override;
};

}  // namespace abonix
