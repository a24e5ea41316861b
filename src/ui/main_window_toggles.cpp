// The four database toggles: which formats the next search reads.

#include <QAction>

#include "ui/main_window.h"
#include "ui/tool_icons.h"
#include "workspace/program_data.h"

namespace abonix {

namespace {

// Links a tool button and a menu item, both found by object name, to one format flag and to its
// hints and pictures for the on and off states.
struct Toggle {
  const char* button;
  const char* menu_item;
  std::uint8_t format;
  std::uint8_t partner;  // a second format that follows the first; 0 for none
  const char* hint_on;
  const char* hint_off;
  ToolPicture picture_on;
  ToolPicture picture_off;
};

// The entries are used by SpeedButton1, SpeedButton3, SpeedButton2 and SpeedButton4 in that order,
// at indices 0 to 3.
const Toggle kToggles[] = {
    {"SpeedButton1", "N17", kFormatNotebook, kFormatNotebookPacked, "Отключить записную книжку",
     "Подключить записную книжку", ToolPicture::kNotebook, ToolPicture::kNotebookOff},
    {"SpeedButton3", "N18", kFormatApartments, kFormatApartmentsWin, "Отключить домашние телефоны",
     "Подключить домашние телефоны", ToolPicture::kHomePhones, ToolPicture::kHomePhonesOff},
    {"SpeedButton2", "N19", kFormatPagers, 0, "Отключить пейджеры", "Подключить пейджеры",
     ToolPicture::kPagers, ToolPicture::kPagersOff},
    {"SpeedButton4", "N20", kFormatOrganizations, 0, "Отключить организации",
     "Подключить организации", ToolPicture::kOrganizations, ToolPicture::kOrganizationsOff},
};

// Flips the format's flag to 0 or 1. The partner is set to the new value rather than flipped, so a
// partner that differed is brought into line. For example, notebook 1 with packed 0 becomes
// notebook 0 with packed 0.
void Flip(TPhoneData& data, const Toggle& t) {
  data.FormatEnabled[t.format] = data.FormatEnabled[t.format] ? 0 : 1;
  if (t.partner) data.FormatEnabled[t.partner] = data.FormatEnabled[t.format];
}

}  // namespace

// Reads the flag back after the flip. A button or menu item not found by its name is skipped, and
// the other one is still updated.
void MainWindow::ShowToggle(int toggle) {
  const Toggle& t = kToggles[toggle];
  const bool on = data_.PhoneData.FormatEnabled[t.format] != 0;
  if (auto* button = findChild<QAction*>(QString::fromLatin1(t.button))) {
    button->setIcon(ToolIcon(on ? t.picture_on : t.picture_off));
    button->setToolTip(QString::fromUtf8(on ? t.hint_on : t.hint_off));
  }
  if (auto* item = findChild<QAction*>(QString::fromLatin1(t.menu_item))) item->setChecked(on);
}

// Each handler flips its format and then redraws only its own toggle.
void MainWindow::SpeedButton1Click() {
  Flip(data_.PhoneData, kToggles[0]);
  ShowToggle(0);
}
void MainWindow::SpeedButton3Click() {
  Flip(data_.PhoneData, kToggles[1]);
  ShowToggle(1);
}
void MainWindow::SpeedButton2Click() {
  Flip(data_.PhoneData, kToggles[2]);
  ShowToggle(2);
}
void MainWindow::SpeedButton4Click() {
  Flip(data_.PhoneData, kToggles[3]);
  ShowToggle(3);
}

}  // namespace abonix
