#pragma once
// The program's file dialogs: all the same size, with the same type names, and modal runs that
// give the keyboard back to the window that asked.

#include <QFileDialog>
#include <QStringList>

class QDialog;
class QWidget;

namespace abonix {

// A file dialog over window, named name (its objectName), opening in folder.
QFileDialog* NewFileDialog(QWidget& window, const char* name, const QString& title,
                           QFileDialog::AcceptMode mode, const QStringList& filters,
                           const QString& folder = QString());

// Runs dialog modally; the keyboard goes back to window, also where no window manager hands it
// back (which it does not once the grid takes file drops).
int ExecModal(QDialog& dialog, QWidget& window);

// A dialog's chosen file as the file system names it, or empty when nothing was chosen.
std::string ChosenFile(const QFileDialog& dialog);

}  // namespace abonix
