#pragma once
// The database header editor: title, format, city code and city of one database file.

#include <QStringList>
#include <cstdint>
#include <string>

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

class Messenger;
class TPhoneData;
struct ProgramData;

class HeaderEditor : public SecondaryDialog {
  Q_OBJECT
 public:
  explicit HeaderEditor(QWidget* parent = nullptr);

  // Fills the lists once at start-up: the format names of codes 0 to MaxFormat, item i standing
  // for code i, and copies of the main window's city code and city lists.
  void FillLists(const TPhoneData& phone_data, const QStringList& phone_codes,
                 const QStringList& city_titles);

  // Reads the header of path (a database file, full path) into the catalogue's header buffer and
  // shows it for editing. A missing file or a header shorter than 256 bytes is told through
  // messenger and gives false, the editor staying hidden; I/O errors raise IoError. The editor
  // works on data and messenger until the next opening.
  bool Open(ProgramData& program_data, Messenger& messenger, const std::string& path);

  // "&Сохранить" (Enter): writes the header into the opened file.
  void N2Click();
  // "Сохранить &в...": writes it into a file chosen in SaveDialog1, made when it does not exist.
  void N3Click();
  // "&Отмена" and "&Закрыть": leave without saving.
  void Button1Click();

  // The file being edited, as opened.
  const std::string& FileName() const { return file_name_; }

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

 private:
  // Writes the fields as a fresh header over the first 256 bytes of path, reloads the catalogue
  // and leaves. A failure is shown and the editor stays open.
  void SaveTo(const std::string& path);

  ProgramData* data_ = nullptr;
  Messenger* messenger_ = nullptr;
  std::string file_name_;
  std::uint8_t format_read_ = 0;
};

}  // namespace abonix
