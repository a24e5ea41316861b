#pragma once
// The database header editor: title, format, city code and city of one database file.

#include <QStringList>

#include "ui/secondary_dialog.h"

class QAction;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace abonix {

class TPhoneData;

class HeaderEditor : public SecondaryDialog {
  Q_OBJECT
 public:
  explicit HeaderEditor(QWidget* parent = nullptr);

  // Fills the lists once at start-up: the format names of codes 0 to MaxFormat, item i standing
  // for code i, and copies of the main window's city code and city lists.
  void FillLists(const TPhoneData& phone_data, const QStringList& phone_codes,
                 const QStringList& city_titles);

  // "&Отмена" and "&Закрыть": leave without saving.
  void Button1Click();

  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;  // title
  QLabel* Label2 = nullptr;
  QComboBox* BoxFormat = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* BoxType = nullptr;  // kept, disabled and empty
  QLabel* Label4 = nullptr;
  QComboBox* BoxPhoneCode = nullptr;
  QLabel* Label5 = nullptr;
  QComboBox* BoxCityTitle = nullptr;
  QPushButton* Button2 = nullptr;  // "&Сохранить"
  QPushButton* Button1 = nullptr;  // "&Отмена"
  QFileDialog* SaveDialog1 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* N1 = nullptr;    // "&Файл"
  QAction* N2 = nullptr;  // "&Сохранить"
  QAction* N3 = nullptr;  // "Сохранить &в..."
  QAction* N4 = nullptr;  // separator
  QAction* N5 = nullptr;  // "&Закрыть"
};

}  // namespace abonix
