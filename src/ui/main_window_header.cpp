// The main window's way to the database header editor.

#include <QFile>
#include <QFileDialog>

#include "text/io_error.h"
#include "text/messenger.h"
#include "ui/file_dialogs.h"
#include "ui/header_editor.h"
#include "ui/main_window.h"
#include "workspace/program_data.h"

namespace abonix {

// Only runs when idle and the header editor exists. The chooser opens in the program folder, and
// only the first chosen file is opened. The path goes to and from QString through QFile's
// decodeName and encodeName.
void MainWindow::SpeedButton13Click() {
  if (!Idle() || !windows_.Form9) return;
  OpenDialog1->setDirectory(QFile::decodeName(QByteArray::fromStdString(ws_.Data().ProgramFolder)));
  if (ExecModal(*OpenDialog1, *this) != QDialog::Accepted) return;
  const QStringList chosen = OpenDialog1->selectedFiles();
  if (!chosen.isEmpty()) OpenHeader(QFile::encodeName(chosen.first()).toStdString());
}

void MainWindow::OpenHeader(const std::string& path) {
  if (!Idle() || !windows_.Form9) return;
  try {
    // A false return or an IoError leaves the main window enabled; the IoError is shown as an
    // error first. Only an editor that opened disables the window, and the focus is kept for
    // EnableAfterDialog.
    if (!windows_.Form9->Open(ws_.Data(), messenger_, path)) return;
  } catch (const IoError& e) {
    messenger_.ShowError(e.what());
    return;
  }
  DisableForDialog();
}

}  // namespace abonix
