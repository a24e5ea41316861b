/*
 * Builds the program's file dialogs as children of the asking window, runs them modally and reads
 * back the chosen file. NewFileDialog returns the dialog unshown, sized to the screen and using
 * the desktop's type names. The caller runs it with ExecModal and then reads the result with
 * ChosenFile.
 */
#include "ui/file_dialogs.h"

#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QTreeView>

#include "ui/file_type_names.h"
#include "ui/window_placement.h"

namespace abonix {

namespace {
// Wide enough for the sizes and dates beside the file names.
constexpr int kFileDialogWidth = 760, kFileDialogHeight = 460;
}  // namespace

QFileDialog* NewFileDialog(QWidget& window, const char* name, const QString& title,
                           QFileDialog::AcceptMode mode, const QStringList& filters,
                           const QString& folder) {
  auto* dialog = new QFileDialog(&window);
  dialog->setObjectName(QString::fromLatin1(name));
  if (!title.isEmpty()) dialog->setWindowTitle(title);
  if (!folder.isEmpty()) dialog->setDirectory(folder);
  dialog->setAcceptMode(mode);
  dialog->setNameFilters(filters);
  // Open dialogs accept only a file that exists; save dialogs keep Qt's default file mode.
  if (mode == QFileDialog::AcceptOpen) dialog->setFileMode(QFileDialog::ExistingFile);
  UseFileTypeNames(*dialog);
  dialog->resize(ScaledToScreen(window, kFileDialogWidth),
                 ScaledToScreen(window, kFileDialogHeight));
  // When the dialog has no child named treeView, the columns keep their default sizing.
  if (auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView")))
    details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  return dialog;
}

int ExecModal(QDialog& dialog, QWidget& window) {
  const int result = dialog.exec();
  // exec() has returned, so the asking window takes the keyboard back before the result goes out.
  window.activateWindow();
  return result;
}

std::string ChosenFile(const QFileDialog& dialog) {
  const QStringList chosen = dialog.selectedFiles();
  // Only the first selection counts; encodeName gives the path in the file system's own encoding.
  return chosen.isEmpty() ? std::string() : QFile::encodeName(chosen.constFirst()).toStdString();
}

}  // namespace abonix
