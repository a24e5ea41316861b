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
  // "&Добавить": the section is created by whoever listens; the dialog stays up until then.
  void Button1Click();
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

 Q_SIGNALS:
  void addSection(const QString& file_name, const QString& title, bool packed);

 protected:
  // However the dialog is hidden, its texts are emptied; the layout chosen stays.
  void hideEvent(QHideEvent* event) override;
};

}  // namespace abonix
